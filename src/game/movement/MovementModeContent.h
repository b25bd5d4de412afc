#pragma once

#include "game/movement/MovementModeDatabase.h"
#include "platform/content/ContentError.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

class ComponentRegistry;

// What one load of the movement modes produced: the database (never null; empty when the file
// could not be read) and every problem, each already logged as "<file>: <JSON pointer>: <what>".
struct MovementModeContentLoad {
    std::shared_ptr<const MovementModeDatabase> database;
    std::vector<ContentError> errors;

    bool Ok() const { return errors.empty(); }
};

// The movement modes as the game reads them: <content>/movement/MovementModeDatabase.json,
// { "movementModes": [ { "movementModeType": "Classic",
//                        "forwardSpeed": { "enabled": true, "value": 8 },
//                        "obstaclesMovementSpeed": { "enabled": false, "value": 0 } }, ... ] }
// read field by field (an unknown key or a wrong value rejects the file), then checked:
// - the list is not empty and every record names its mode;
// - no mode has two records (only the first would ever be used);
// - speeds are not negative (the squad would run backwards, the track away from it);
// - every mode a level can name has a record.
class MovementModeContent {
public:
    static constexpr const char* kFolder = "movement";
    static constexpr const char* kDatabaseFile = "MovementModeDatabase.json";

    static MovementModeContentLoad Load(const std::filesystem::path& contentFolder);
    // The same from memory; `file` is the name the messages give it.
    static MovementModeContentLoad LoadText(const std::string& file, std::string_view text);
    // The checks above on a database that was read; each problem is logged and returned.
    static std::vector<ContentError> Validate(const MovementModeDatabase& database, const std::string& file);

    // Makes the records and the mode enum readable through a registry (the game's, and the
    // loader's own, which needs nothing else).
    static void RegisterTypes(ComponentRegistry& registry);
};

}  // namespace Lumora
