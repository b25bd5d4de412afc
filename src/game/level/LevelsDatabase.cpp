/*
 * Looks up catalogue records by id or, for gates and boosters, by type. Each lookup walks its list
 * from the front and returns a pointer into that list, so the pointer holds only while the list is
 * left unchanged. Null means that no record matches, and callers must test for it.
 */
#include "game/level/LevelsDatabase.h"

namespace Lumora {
namespace {

// With duplicate ids the record listed first wins, and later ones cannot be reached through the
// lookup.
template <class Record>
const Record* FindById(const std::vector<Record>& records, std::string_view id) {
    for (const Record& record : records) {
        if (record.GetId() == id) return &record;
    }
    return nullptr;
}

}  // namespace

const CharacterData* LevelsDatabase::GetCharacterData(std::string_view id) const { return FindById(charactersData_, id); }
const GunData* LevelsDatabase::GetGunData(std::string_view id) const { return FindById(gunsData_, id); }
const CameraData* LevelsDatabase::GetCameraData(std::string_view id) const { return FindById(cameraData_, id); }
const RoadData* LevelsDatabase::GetRoadData(std::string_view id) const { return FindById(roadsData_, id); }
const EnemyData* LevelsDatabase::GetEnemyData(std::string_view id) const { return FindById(enemiesData_, id); }
const ObstacleData* LevelsDatabase::GetObstacleData(std::string_view id) const { return FindById(obstaclesData_, id); }
const EnvironmentData* LevelsDatabase::GetEnvironmentData(std::string_view id) const {
    return FindById(environmentData_, id);
}

// Gates are keyed by type, not id, so two records of one type leave the second unreachable here.
const GateData* LevelsDatabase::GetGateData(GateType type) const {
    for (const GateData& record : gatesData_) {
        if (record.GetGateType() == type) return &record;
    }
    return nullptr;
}

const BoosterData* LevelsDatabase::GetBoosterData(BoosterType type) const {
    for (const BoosterData& record : boostersData_) {
        if (record.GetBoosterType() == type) return &record;
    }
    return nullptr;
}

}  // namespace Lumora
