/*
 * Describes the element records of a level in layers: id and position for all, four drop fields
 * for destructible elements, then the fields of the concrete record. An obstacle thus gets 2 + 4 +
 * 2 = 8 keys and a gate 2 + 7 = 9. Which layer a record starts from follows from its base class,
 * not from anything written in its Describe.
 */
#include "game/records/LevelElementData.h"

#include "platform/content/ComponentRegistry.h"

namespace Lumora {

template <class Record>
void AbstractLevelData::DescribeBase(FieldBuilder<Record>& fields) {
    fields.Field("id", &AbstractLevelData::id_).Field("position", &AbstractLevelData::position_);
}

// Hides the base function of the same name, so the unqualified calls in the obstacle and enemy
// records land here and bring the drop fields along.
template <class Record>
void AbstractLevelDataWithDrop::DescribeBase(FieldBuilder<Record>& fields) {
    // The qualifier is essential: without it the function would call itself without end.
    AbstractLevelData::DescribeBase(fields);
    fields.Field("dropType", &AbstractLevelDataWithDrop::dropType_)
        .Field("dropCurrencyType", &AbstractLevelDataWithDrop::dropCurrencyType_)
        .Field("dropItemsCount", &AbstractLevelDataWithDrop::dropItemsCount_)
        .Field("dropItemValue", &AbstractLevelDataWithDrop::dropItemValue_);
}

void GateLevelData::Describe(FieldBuilder<GateLevelData>& fields) {
    DescribeBase(fields);
    fields.Field("gateType", &GateLevelData::gateType_)
        .Field("operationType", &GateLevelData::operationType_)
        .Field("numericalValue", &GateLevelData::numericalValue_)
        .Field("updateOnHit", &GateLevelData::updateOnHit_)
        .Field("step", &GateLevelData::step)
        .Field("explicitId", &GateLevelData::explicitId_)
        .Field("charactersAmount", &GateLevelData::charactersAmount_);
}

void BoosterLevelData::Describe(FieldBuilder<BoosterLevelData>& fields) {
    DescribeBase(fields);
    fields.Field("boosterType", &BoosterLevelData::boosterType_)
        .Field("operationType", &BoosterLevelData::operationType_)
        .Field("numericalValue", &BoosterLevelData::numericalValue_)
        .Field("explicitId", &BoosterLevelData::explicitId_)
        .Field("charactersAmount", &BoosterLevelData::charactersAmount_);
}

void ObstacleLevelData::Describe(FieldBuilder<ObstacleLevelData>& fields) {
    DescribeBase(fields);
    fields.Field("health", &ObstacleLevelData::health).Field("boosterHeight", &ObstacleLevelData::boosterHeight_);
}

// Health is bound to a float here but to an integer for obstacles, so fractional values suit
// enemies only.
void EnemyLevelData::Describe(FieldBuilder<EnemyLevelData>& fields) {
    DescribeBase(fields);
    fields.Field("health", &EnemyLevelData::health)
        .Field("damage", &EnemyLevelData::damage_)
        .Field("fireRate", &EnemyLevelData::fireRate_)
        .Field("gunId", &EnemyLevelData::gunId_);
}

// Placement is all these three records hold, so the shared fields are enough.
void RoadLevelData::Describe(FieldBuilder<RoadLevelData>& fields) { DescribeBase(fields); }
void EnvironmentLevelData::Describe(FieldBuilder<EnvironmentLevelData>& fields) { DescribeBase(fields); }
void FinishLevelData::Describe(FieldBuilder<FinishLevelData>& fields) { DescribeBase(fields); }

}  // namespace Lumora
