#pragma once

#include <filesystem>
#include <string_view>

namespace Lumora {

// The one folder where a run of the game keeps its files. Each engine has its own (its settings
// name it, or it is the usual one), so two engines with different folders never write into each
// other's files.
class DataFolder {
public:
    // An empty folder means the usual one (UsualPath).
    explicit DataFolder(std::filesystem::path folder = {});

    // Created on first use (a failure is logged; files inside then fail to write, and say so).
    const std::filesystem::path& Path() const;

    // A file inside the folder. Only plain file names are accepted, so that a name that comes
    // from outside can never reach another folder; anything else yields an empty path.
    std::filesystem::path File(std::string_view fileName) const;

    // $LUMORA_DATA_DIR when set, else the desktop's per-user data folder ($XDG_DATA_HOME/lumora,
    // else ~/.local/share/lumora). In the web build, the folder kept in IndexedDB.
    static std::filesystem::path UsualPath();

private:
    std::filesystem::path path_;
    mutable bool created_ = false;
};

}  // namespace Lumora
