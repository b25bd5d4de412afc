/*
 * Reads a single level by making a one-entry catalogue in memory and handing the given text to the
 * loader as that entry's file, so the usual loading code does the parsing.
 */
#include "game/level/LevelFileReader.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace Lumora {

LevelFileRead ReadLevelFile(const std::string& fileName, std::string_view text, const TemplateLibrary& templates) {
    const std::filesystem::path path(fileName);
    const std::string name = path.stem().generic_string();
    // A bare file name has no parent, so the current folder is used.
    const std::string folder = path.has_parent_path() ? path.parent_path().generic_string() : ".";
    // A catalogue of this one level; its content lists are the real catalogue's business.
    const std::string catalogue = nlohmann::json{{"levels", {name}}}.dump();
    LevelFileRead result;
    result.load = LevelsDatabaseLoader::LoadText(
        "(level file)", catalogue, folder,
        [&text](const std::string&, std::string&) { return std::optional<std::string>(std::string(text)); }, templates);
    const auto& levels = result.load.database->GetLevels();
    // The pointer leads into the database held by result.load and is good only while that database
    // lives.
    if (levels.size() == 1 && levels.front().IsReadable()) result.level = &levels.front();
    return result;
}

}  // namespace Lumora
