#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Lumora {

// Writes the whole file through a temporary file in the same folder that is then renamed over
// the target, so a crash never leaves half a file behind. Returns false (and sets *error) when
// anything fails; the old file is then untouched. In the web build a written file also asks for
// the data folder to be copied to IndexedDB (DataFolderSync.h).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Reads a whole file; nothing when it does not exist or cannot be read (*error tells which).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace Lumora
