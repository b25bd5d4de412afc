/*
 * Maps the keys of a level file to the level's settings and its lists of element records. The
 * source file and the readable flag are left out on purpose of the mapping: they describe how
 * loading went, are set by the befriended loader, and cannot be authored as keys here.
 */
#include "game/records/LevelData.h"

#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void LevelData::Describe(FieldBuilder<LevelData>& fields) {
    fields.Field("note", &LevelData::note_)
        .Field("movementMode", &LevelData::movementMode_)
        .Field("cameraDataId", &LevelData::cameraDataId_)
        .Field("rewardCurrency", &LevelData::rewardCurrency_)
        .Field("rewardAmount", &LevelData::rewardAmount_)
        .Field("playerSpawnPositionZ", &LevelData::playerSpawnPositionZ_)
        .Field("characterType", &LevelData::characterType_)
        .Field("overrideBonusStage", &LevelData::overrideBonusStage_)
        .Field("gatesData", &LevelData::gatesData_)
        .Field("boostersData", &LevelData::boostersData_)
        .Field("obstaclesData", &LevelData::obstaclesData_)
        .Field("enemiesData", &LevelData::enemiesData_)
        .Field("finishLevelData", &LevelData::finishLevelData_)
        .Field("roadsData", &LevelData::roadsData_)
        .Field("environmentLevelData", &LevelData::environmentLevelData_);
}

}  // namespace Lumora
