#pragma once

#include "game/economy/CurrencyType.h"
#include "game/records/LevelElementData.h"
#include "game/records/LevelEnums.h"
#include "game/records/MovementModeType.h"
#include "platform/content/TemplateRef.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;

// One authored level: level-wide settings and one list of element records per kind of track
// element. Read-only once loaded; the database owns it and element behaviours keep pointers to
// its records for as long as the level stands.
class LevelData {
public:
    // The fields of a level file, by their names.
    static void Describe(FieldBuilder<LevelData>& fields);

    // For the authoring tools, which keep it when they rewrite a level; the game never reads it.
    const std::string& GetNote() const { return note_; }
    MovementModeType GetMovementMode() const { return movementMode_; }
    const std::string& GetCameraDataId() const { return cameraDataId_; }
    CurrencyType GetRewardCurrency() const { return rewardCurrency_; }
    int32_t GetRewardAmount() const { return rewardAmount_; }
    float GetPlayerSpawnPositionZ() const { return playerSpawnPositionZ_; }
    CharacterType GetCharacterType() const { return characterType_; }
    // Empty unless the level replaces the catalogue's bonus stage template.
    const TemplateRef& GetOverrideBonusStage() const { return overrideBonusStage_; }
    const std::vector<GateLevelData>& GetGatesData() const { return gatesData_; }
    const std::vector<BoosterLevelData>& GetBoostersData() const { return boostersData_; }
    const std::vector<ObstacleLevelData>& GetObstaclesData() const { return obstaclesData_; }
    const std::vector<EnemyLevelData>& GetEnemiesData() const { return enemiesData_; }
    const std::vector<FinishLevelData>& GetFinishLevelData() const { return finishLevelData_; }
    const std::vector<RoadLevelData>& GetRoadsData() const { return roadsData_; }
    const std::vector<EnvironmentLevelData>& GetEnvironmentLevelData() const { return environmentLevelData_; }

    // Where the record was read from, for messages: the level's file, and whether it could be
    // read at all (a level file that could not be parsed stays in the list as an empty level,
    // so that the levels after it keep their numbers).
    const std::string& GetSourceFile() const { return sourceFile_; }
    bool IsReadable() const { return readable_; }

private:
    friend class LevelsDatabaseLoader;  // notes where the level came from

    std::string note_;  // for level authors; never read by the game
    MovementModeType movementMode_ = MovementModeType::Classic;
    std::string cameraDataId_;
    CurrencyType rewardCurrency_ = CurrencyType::Money;
    int32_t rewardAmount_ = 20;
    float playerSpawnPositionZ_ = 0.0f;
    CharacterType characterType_ = CharacterType::Humanoid;
    TemplateRef overrideBonusStage_;
    std::vector<GateLevelData> gatesData_;
    std::vector<BoosterLevelData> boostersData_;
    std::vector<ObstacleLevelData> obstaclesData_;
    std::vector<EnemyLevelData> enemiesData_;
    std::vector<FinishLevelData> finishLevelData_;
    std::vector<RoadLevelData> roadsData_;
    std::vector<EnvironmentLevelData> environmentLevelData_;

    std::string sourceFile_;
    bool readable_ = true;
};

}  // namespace Lumora
