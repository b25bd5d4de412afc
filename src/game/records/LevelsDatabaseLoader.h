#pragma once

#include "game/records/LevelsDatabase.h"
#include "platform/content/ContentError.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

class TemplateLibrary;

// What one load of the catalogue produced: the database (never null; as much of it as could be
// read) and every problem, each already logged as "<file>: <JSON pointer>: <what is wrong>".
struct LevelsDatabaseLoad {
    std::unique_ptr<LevelsDatabase> database;
    std::vector<ContentError> errors;

    bool Ok() const { return errors.empty(); }
};

// Reads the catalogue and its level files from JSON through the records' field tables (each
// record's Describe). The catalogue is <content>/levels/LevelsDatabase.json; its "levels" list
// names the level files (<content>/levels/<name>.json) in play order. Keys are the records'
// field names; enums are written by name (or by their number); template objects by template
// name, resolved in the given library. A missing key keeps the record's construction default.
// A wrong value, an unknown key or an unknown template is reported and the field keeps its
// default, so one mistake never hides the rest of the file. A level file that cannot be read
// stays in the list as an empty, unreadable level, so the levels after it keep their numbers.
//
// This only reads; the rules that tie records together are LevelsDatabaseValidator's.
class LevelsDatabaseLoader {
public:
    static constexpr const char* kFolder = "levels";
    static constexpr const char* kCatalogueFile = "LevelsDatabase.json";

    static LevelsDatabaseLoad Load(const std::filesystem::path& contentFolder, const TemplateLibrary& templates);

    // The text of a level by its name, or nothing with `error` set.
    using LevelSource = std::function<std::optional<std::string>(const std::string& name, std::string& error)>;
    // The same from memory. `catalogueFile` is the name messages give the catalogue; level
    // files are named "<levelFolder>/<name>.json".
    static LevelsDatabaseLoad LoadText(const std::string& catalogueFile, std::string_view catalogueText,
                                       const std::string& levelFolder, const LevelSource& levels,
                                       const TemplateLibrary& templates);
};

}  // namespace Lumora
