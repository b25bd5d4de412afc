#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Lumora {

// Writes the whole file through a temporary file in the same folder that is then renamed over
// the target, so a crash never leaves half a file behind. Returns false (and sets *error) when
// anything fails; the old file is then untouched. The temporary file is named
// "<file name>.tmp<process id>-<16 hex digits>" (see IsTemporaryFileName); a crash may leave it.
// In the web build a written file also asks for the data folder to be copied to IndexedDB
// (DataFolderSync.h).
bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error = nullptr);

// Reads a whole file; nothing when it does not exist or cannot be read (*error tells which).
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);

// Whether a file name is one of WriteFileAtomically's temporary files ("<name>.tmp<pid>-" and 1
// to 16 lower-case hex digits, which also covers the decimal counters of earlier builds); `pid`
// gets the process that made it.
bool IsTemporaryFileName(std::string_view name, long* pid = nullptr);

// Deletes the temporary files in `folder` (not below it) that processes no longer running left
// behind when they were stopped mid-write. Files of running processes (this one included: one of
// its engines may be writing) and every other file are left alone. Returns how many went; a file
// that cannot be deleted is named in *error (the others still go).
size_t RemoveStaleTemporaryFiles(const std::filesystem::path& folder, std::string* error = nullptr);

// Gives `file` the name `aside` (in the same folder) without ever replacing a file already there.
// With keepOriginal the file keeps its own name too (a second link to the same bytes, or a copy
// where links are not supported). False with *error on failure; *exists tells whether it was
// because `aside` was taken.
bool MoveAsideWithoutReplacing(const std::filesystem::path& file, const std::filesystem::path& aside, bool keepOriginal,
                               std::string* error = nullptr, bool* exists = nullptr);

// Keeps `file` under the first free one of `name`, `name.2`, `name.3`... in its folder (through
// MoveAsideWithoutReplacing) and returns where it went; nothing, with *error, when it cannot.
std::optional<std::filesystem::path> KeepUnderFreeName(const std::filesystem::path& file, std::string_view name,
                                                       bool keepOriginal, std::string* error = nullptr);

}  // namespace Lumora
