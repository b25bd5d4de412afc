#pragma once

#include "game/records/LevelEnums.h"
#include "game/records/LevelGenerationSettings.h"
#include "game/records/MovementModeType.h"
#include "platform/content/ContentError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Lumora {

class LevelsDatabase;
class TemplateLibrary;

// The level-wide settings of one generated level, which the generation settings leave out.
struct LevelGenerationOptions {
    uint64_t seed = 1;
    MovementModeType movementMode = MovementModeType::Classic;
    CharacterType characterType = CharacterType::Humanoid;
    int32_t rewardAmount = 20;
    std::string cameraDataId;  // empty: the catalogue's default, or its first sideways camera for Sideways
    std::string note;
};

// Builds level files from generation settings and the catalogue they refer to. A level is a run
// of content lines from the catalogue's first content Z, one line offset apart: each line holds
// one to three elements of one kind (gates, boosters standing on obstacles, obstacles, enemies)
// in lanes inside the road, picked by the settings' weights; values come from the settings'
// ranges, rounded to their decimals. A finish follows the last line; road pieces and scenery
// cover the run. The same settings, catalogue and seed always give the same text.
class LevelGenerator {
public:
    LevelGenerator(const LevelGeneratorDatabase& settings, const LevelsDatabase& catalogue);

    // Problems of the settings against the catalogue (unknown ids, no weights where a pick is
    // needed), each "<settingsFile>: <field>: <what is wrong>"; empty when levels can be made.
    std::vector<ContentError> Check(const std::string& settingsFile) const;

    // The level file text in the canonical form (WriteLevelFile), read back through the level
    // loader so that it is known to load; nothing (with `errors`) when the settings do not check
    // or the output would not read back.
    std::optional<std::string> Generate(const LevelGenerationOptions& options, const TemplateLibrary& templates,
                                        std::vector<ContentError>& errors) const;

private:
    const LevelGeneratorDatabase& settings_;
    const LevelsDatabase& catalogue_;
};

}  // namespace Lumora
