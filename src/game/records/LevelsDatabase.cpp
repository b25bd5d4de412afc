/*
 * Answers lookups in the loaded catalogue and defines how its file maps to members. Records with
 * an id go through one shared linear search, while gates and boosters are searched by type. Level
 * names pass a character check as they are read, and the names that pass are what
 * LevelsDatabaseLoader later turns into level files.
 */
#include "game/records/LevelsDatabase.h"

#include "platform/content/ComponentRegistry.h"

namespace Lumora {
namespace {

// Works for any record whose GetId compares with a string_view; the match is exact, including
// case. The result points into the vector itself, so it holds only as long as the database lives
// and the list is not changed.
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

// Gates are told apart by type, not id, so FindById does not fit. A second record of the same type
// is never returned from here.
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

// Accepts only listed characters, so dots and slashes fail: "Level 1" passes, "Level1.json" does
// not, and the extension is added by the loader. The ranges are spelled out to keep the answer
// independent of the locale; bytes of non-ASCII letters are refused.
bool LevelFileName::IsValid(std::string_view name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '-' ||
                  c == '_';
        if (!ok) return false;
    }
    return true;
}

// Reads into a local first, so `out` changes only after both checks pass. A refused name therefore
// leaves a fresh entry empty, which the loader takes as the sign to keep an unreadable level in
// its place.
bool ReadAuthored(ValueReader& reader, LevelFileName& out) {
    std::string name;
    if (!reader.ReadString(name)) return false;
    if (!LevelFileName::IsValid(name)) return reader.Mismatch("a level name (letters, digits, spaces, '-' and '_')");
    out.name = std::move(name);
    return true;
}

void LevelsDatabase::Describe(FieldBuilder<LevelsDatabase>& fields) {
    // The "levels" key fills levelFiles_, not levels_: the file lists names only, and the loader
    // fills levels_ from them. sourceFile_ and readable_ are also set by the loader and have no
    // key here.
    fields.Field("levels", &LevelsDatabase::levelFiles_)
        .Field("cameraData", &LevelsDatabase::cameraData_)
        .Field("boostersData", &LevelsDatabase::boostersData_)
        .Field("obstaclesData", &LevelsDatabase::obstaclesData_)
        .Field("enemiesData", &LevelsDatabase::enemiesData_)
        .Field("finishData", &LevelsDatabase::finishData_)
        .Field("roadsData", &LevelsDatabase::roadsData_)
        .Field("environmentData", &LevelsDatabase::environmentData_)
        .Field("gatesData", &LevelsDatabase::gatesData_)
        .Field("charactersData", &LevelsDatabase::charactersData_)
        .Field("gunsData", &LevelsDatabase::gunsData_)
        .Field("bonusStages", &LevelsDatabase::bonusStages_)
        .Field("defaultEnvironmentSpawnPositionZ", &LevelsDatabase::defaultEnvironmentSpawnPositionZ_)
        .Field("defaultPlayerSpawnPositionZ", &LevelsDatabase::defaultPlayerSpawnPositionZ_)
        .Field("defaultContentSpawnPositionZ", &LevelsDatabase::defaultContentSpawnPositionZ_)
        .Field("defaultContentOffsetZ", &LevelsDatabase::defaultContentOffsetZ_)
        .Field("defaultCameraDataId", &LevelsDatabase::defaultCameraDataId_);
}

}  // namespace Lumora
