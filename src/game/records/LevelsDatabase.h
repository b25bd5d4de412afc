#pragma once

#include "game/records/CameraData.h"
#include "game/records/ContentData.h"
#include "game/records/LevelData.h"

#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;
class ValueReader;

// A level as the catalogue lists it: the name of its file in the levels folder. Names are plain
// file names (letters, digits, spaces, '-' and '_'), so that no name in the catalogue can reach
// a file outside that folder; an authored name that is not one is reported and read as empty.
struct LevelFileName {
    std::string name;

    static bool IsValid(std::string_view name);
    friend bool ReadAuthored(ValueReader& reader, LevelFileName& out);
};

// The authored catalogue: the levels in play order and every kind of content record by id.
// Loaded once (LevelsDatabaseLoader) and never changed while the game runs. Lookups scan the
// list in authored order; the first match wins, no match gives null.
class LevelsDatabase {
public:
    // The fields of the catalogue file, by their names; "levels" names the level files.
    static void Describe(FieldBuilder<LevelsDatabase>& fields);

    const std::vector<LevelData>& GetLevels() const { return levels_; }
    const std::vector<CameraData>& GetCameraData() const { return cameraData_; }
    const std::vector<BoosterData>& GetBoostersData() const { return boostersData_; }
    const std::vector<ObstacleData>& GetObstaclesData() const { return obstaclesData_; }
    const std::vector<EnemyData>& GetEnemiesData() const { return enemiesData_; }
    const std::vector<FinishData>& GetFinishData() const { return finishData_; }
    const std::vector<RoadData>& GetRoadsData() const { return roadsData_; }
    const std::vector<EnvironmentData>& GetEnvironmentData() const { return environmentData_; }
    const std::vector<GateData>& GetGatesData() const { return gatesData_; }
    const std::vector<CharacterData>& GetCharactersData() const { return charactersData_; }
    const std::vector<GunData>& GetGunsData() const { return gunsData_; }
    const std::vector<BonusStageData>& GetBonusStages() const { return bonusStages_; }

    // Level-authoring defaults; nothing in the running game reads them.
    float GetDefaultEnvironmentSpawnPositionZ() const { return defaultEnvironmentSpawnPositionZ_; }
    float GetDefaultPlayerSpawnPositionZ() const { return defaultPlayerSpawnPositionZ_; }
    float GetDefaultContentSpawnPositionZ() const { return defaultContentSpawnPositionZ_; }
    float GetDefaultContentOffsetZ() const { return defaultContentOffsetZ_; }
    const std::string& GetDefaultCameraDataId() const { return defaultCameraDataId_; }

    const CharacterData* GetCharacterData(std::string_view id) const;
    const GunData* GetGunData(std::string_view id) const;
    const CameraData* GetCameraData(std::string_view id) const;
    const RoadData* GetRoadData(std::string_view id) const;
    const EnemyData* GetEnemyData(std::string_view id) const;
    const ObstacleData* GetObstacleData(std::string_view id) const;
    const EnvironmentData* GetEnvironmentData(std::string_view id) const;
    const GateData* GetGateData(GateType type) const;
    const BoosterData* GetBoosterData(BoosterType type) const;

    // The catalogue file it was read from, for messages, and whether it could be read at all
    // (when not, the database is empty and only the reading problem is worth reporting).
    const std::string& GetSourceFile() const { return sourceFile_; }
    bool IsReadable() const { return readable_; }

private:
    friend class LevelsDatabaseLoader;  // reads the level files and notes where it all came from

    std::vector<LevelFileName> levelFiles_;  // as authored; levels_ holds what they hold
    std::vector<LevelData> levels_;
    std::vector<CameraData> cameraData_;
    std::vector<BoosterData> boostersData_;
    std::vector<ObstacleData> obstaclesData_;
    std::vector<EnemyData> enemiesData_;
    std::vector<FinishData> finishData_;
    std::vector<RoadData> roadsData_;
    std::vector<EnvironmentData> environmentData_;
    std::vector<GateData> gatesData_;
    std::vector<CharacterData> charactersData_;
    std::vector<GunData> gunsData_;
    std::vector<BonusStageData> bonusStages_;
    float defaultEnvironmentSpawnPositionZ_ = 0.0f;
    float defaultPlayerSpawnPositionZ_ = 5.0f;
    float defaultContentSpawnPositionZ_ = 15.0f;
    float defaultContentOffsetZ_ = 10.0f;
    std::string defaultCameraDataId_ = "default_camera";

    std::string sourceFile_;
    bool readable_ = true;
};

}  // namespace Lumora
