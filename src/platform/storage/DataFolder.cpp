#include "platform/storage/DataFolder.h"

#include "platform/log/Log.h"

#include <cstdlib>
#include <optional>
#include <system_error>

namespace Lumora {
namespace {

std::optional<std::filesystem::path> gOverride;
std::optional<std::filesystem::path> gResolved;

std::filesystem::path DefaultFolder() {
    if (const char* dir = std::getenv("LUMORA_DATA_DIR"); dir && *dir) return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "lumora";
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".local" / "share" / "lumora";
    }
    return std::filesystem::current_path() / "lumora-data";
}

}  // namespace

const std::filesystem::path& DataFolder::Path() {
    if (!gResolved) {
        std::filesystem::path folder = gOverride ? *gOverride : DefaultFolder();
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec) Log::Error("[Storage]: cannot create data folder \"" + folder.string() + "\": " + ec.message());
        gResolved = folder;
    }
    return *gResolved;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    gOverride = folder;
    gResolved.reset();
}

void DataFolder::ClearOverride() {
    gOverride.reset();
    gResolved.reset();
}

std::filesystem::path DataFolder::File(std::string_view fileName) {
    std::filesystem::path name(fileName);
    if (fileName.empty() || name.has_parent_path() || name.is_absolute() || fileName == "." || fileName == "..") {
        Log::Error("[Storage]: refused file name \"" + std::string(fileName) + "\"");
        return {};
    }
    return Path() / name;
}

}  // namespace Lumora
