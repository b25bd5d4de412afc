/*
 * Picks the folder for the game's files, makes it on first use and builds file paths inside it.
 * File goes through Path, so asking for an accepted name also creates the folder, while a refused
 * name does not.
 */
#include "platform/storage/DataFolder.h"

#include "platform/log/Log.h"
#include "platform/storage/DataFolderSync.h"

#include <cstdlib>
#include <system_error>

namespace Lumora {

DataFolder::DataFolder(std::filesystem::path folder) : path_(folder.empty() ? UsualPath() : std::move(folder)) {}

std::filesystem::path DataFolder::UsualPath() {
#ifdef __EMSCRIPTEN__
    // The page's folder that is kept in IndexedDB; there is no other place that lasts.
    return kWebDataFolder;
#else
    // An empty variable counts as unset here and below, so the search moves on to the next one.
    if (const char* dir = std::getenv("LUMORA_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lumora";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "lumora";
    }
    return std::filesystem::current_path() / "lumora-data";
#endif
}

const std::filesystem::path& DataFolder::Path() const {
    if (!created_) {
        // Set before the attempt, so a failure is logged once and not tried again by this object.
        created_ = true;
        std::error_code ec;
        std::filesystem::create_directories(path_, ec);
        if (ec) Log::Error("[Storage]: cannot create data folder \"" + path_.string() + "\": " + ec.message());
    }
    return path_;
}

std::filesystem::path DataFolder::File(std::string_view fileName) const {
    std::filesystem::path name(fileName);
    if (fileName.empty() || name.has_parent_path() || name.is_absolute() || fileName == "." || fileName == "..") {
        Log::Error("[Storage]: refused file name \"" + std::string(fileName) + "\"");
        return {};
    }
    return Path() / name;
}

}  // namespace Lumora
