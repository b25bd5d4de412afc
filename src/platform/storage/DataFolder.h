#pragma once

#include <filesystem>

namespace Lumora {

// The one folder where the program keeps its files: $LUMORA_DATA_DIR when set, else the
// desktop's per-user data folder ($XDG_DATA_HOME/lumora, else ~/.local/share/lumora).
class DataFolder {
public:
    // Created on first use. An override (tests, --data) wins over the environment.
    static const std::filesystem::path& Path();
    static void SetOverride(const std::filesystem::path& folder);
    static void ClearOverride();

    // A file inside the data folder. Only plain file names are accepted, so that a name that
    // comes from outside can never reach another folder; anything else yields an empty path.
    static std::filesystem::path File(std::string_view fileName);
};

}  // namespace Lumora
