/*
 * Reads the movement mode records from a file or from text and checks them as a whole. Load and
 * LoadText differ only in the read step they hand to ReadAndCheck, which sets up the reader, runs
 * that step and validates what it read. Read errors and validation problems share one list, and
 * the database pointer is set even after a failure, so Ok() tells success, not the pointer.
 */
#include "game/movement/MovementModeContent.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/content/RecordReader.h"
#include "platform/content/TemplateLibrary.h"

#include <cstdio>
#include <optional>

namespace Lumora {
namespace {

// %g drops trailing zeros: -2.5 prints as -2.5, where std::to_string would give -2.500000.
std::string FormatNumber(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

template <class Read>
MovementModeContentLoad ReadAndCheck(const std::string& file, Read&& read) {
    // A registry of its own: the records need only these types, and the loader then works the
    // same whether or not a game registry is at hand.
    ComponentRegistry registry;
    // RegisterTypes leaves out FloatToggle, the type of both speed fields, so it is added here.
    registry.RegisterStruct<FloatToggle>("FloatToggle");
    MovementModeContent::RegisterTypes(registry);
    TemplateLibrary library(registry);
    RecordReader reader(library);

    MovementModeContentLoad result;
    MovementModeDatabase database;
    // Validating after a failed read could add a misleading "no movement modes" to the real error.
    if (read(reader, database, result.errors)) {
        std::vector<ContentError> problems = MovementModeContent::Validate(database, file);
        result.errors.insert(result.errors.end(), problems.begin(), problems.end());
    }
    result.database = std::make_shared<const MovementModeDatabase>(std::move(database));
    return result;
}

}  // namespace

void MovementModeContent::RegisterTypes(ComponentRegistry& registry) {
    registry.RegisterEnum(kMovementModeTypeNames);
    registry.RegisterStruct<MovementModeData>("MovementModeData");
    registry.RegisterStruct<MovementModeDatabase>("MovementModeDatabase");
}

MovementModeContentLoad MovementModeContent::Load(const std::filesystem::path& contentFolder) {
    const std::filesystem::path path = contentFolder / kFolder / kDatabaseFile;
    return ReadAndCheck(path.generic_string(), [&](RecordReader& reader, MovementModeDatabase& out,
                                                  std::vector<ContentError>& errors) {
        return reader.ReadFile(path, out, &errors);
    });
}

MovementModeContentLoad MovementModeContent::LoadText(const std::string& file, std::string_view text) {
    return ReadAndCheck(file, [&](RecordReader& reader, MovementModeDatabase& out, std::vector<ContentError>& errors) {
        return reader.ReadText(file, text, out, &errors);
    });
}

std::vector<ContentError> MovementModeContent::Validate(const MovementModeDatabase& database, const std::string& file) {
    std::vector<ContentError> errors;
    const std::string list = "/movementModes";
    // One message is enough for an empty list; going on would add another for each named mode.
    if (database.GetModes().empty()) {
        ReportContentError(errors, {file, list, "no movement modes; every level needs the record of its mode"});
        return errors;
    }
    for (size_t i = 0; i < database.GetModes().size(); ++i) {
        const MovementModeData& mode = database.GetModes()[i];
        const std::string record = JsonPointerChild(list, i);
        const MovementModeType type = mode.MovementModeTyple();
        // Tested before duplicates, so two records without a type are each reported as missing it,
        // not the second as a copy of the first.
        if (!IsNamedValue(type, kMovementModeTypeNames)) {
            ReportContentError(errors, {file, JsonPointerChild(record, "movementModeType"),
                                        "missing; name the mode this record is for (Classic or Sideways)"});
        } else if (const MovementModeData* first = database.GetModeData(type); first != &mode) {
            // GetModeData points into the same vector, so subtracting its start gives the index.
            // With Classic, Sideways, Classic, the record at index 2 finds index 0 and is the one
            // reported.
            const size_t firstIndex = static_cast<size_t>(first - database.GetModes().data());
            ReportContentError(errors, {file, JsonPointerChild(record, "movementModeType"),
                                        "a second record of mode " + MovementModeTypeName(type) + "; only the first (" +
                                            JsonPointerChild(list, firstIndex) + ") is used"});
        }
        const struct {
            const char* field;
            float value;
        } speeds[] = {{"forwardSpeed", mode.ForwardSpeed()}, {"obstaclesMovementSpeed", mode.ObstaclesMovementSpeed()}};
        // Both values are checked even when their flag is off, as classic mode uses the forward
        // speed regardless.
        for (const auto& speed : speeds) {
            if (speed.value < 0.0f) {
                ReportContentError(errors, {file, JsonPointerChild(JsonPointerChild(record, speed.field), "value"),
                                            "a speed must not be negative, got " + FormatNumber(speed.value)});
            }
        }
    }
    // Walks the name table, not the records, so a mode added there needs a record too.
    for (const auto& [name, type] : kMovementModeTypeNames) {
        if (!database.GetModeData(type)) {
            ReportContentError(errors, {file, list,
                                        "no record of mode " + std::string(name) + "; a level of that mode could not move"});
        }
    }
    return errors;
}

}  // namespace Lumora
