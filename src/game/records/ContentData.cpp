/*
 * Tells the content loader which authored key fills which member of the catalogue records. Each
 * Describe receives a builder typed for its own record, passes it to DescribeBase for the two
 * shared fields, then chains its own. The functions hold no state and read no values themselves;
 * they only pair names with member pointers. The key strings are therefore the contract with the
 * content: renaming a member is harmless, renaming a key is not.
 */
#include "game/records/ContentData.h"

#include "platform/content/ComponentRegistry.h"

#include <utility>
#include <vector>

namespace Lumora {

// A template because the builder's type differs per record, while the member pointers belong to
// the base. It must live in AbstractData, since id_ and templateObject_ are private and derived
// records cannot name them. The body is in this source file, so it can be instantiated only from
// here; a record described elsewhere would fail to link.
template <class Record>
void AbstractData::DescribeBase(FieldBuilder<Record>& fields) {
    fields.Field("id", &AbstractData::id_).Field("templateObject", &AbstractData::templateObject_);
}

void CharacterData::Describe(FieldBuilder<CharacterData>& fields) {
    DescribeBase(fields);
    fields.Field("characterType", &CharacterData::characterType_)
        .Field("isDefault", &CharacterData::isDefault_)
        .Field("isGunLocked", &CharacterData::isGunLocked_)
        .Field("lockedGunId", &CharacterData::lockedGunId_)
        .Field("previewSprite", &CharacterData::previewSprite_)
        .Field("shootingImpactType", &CharacterData::shootingImpactType_)
        .Field("displayName", &CharacterData::displayName_);
}

// The curve is the one field whose authored type differs from its member type. It is read as a
// keyframe vector, and the lambda takes that vector by value and moves it on, so the conversion
// adds no copy of its own.
void GunData::Describe(FieldBuilder<GunData>& fields) {
    DescribeBase(fields);
    fields.Field("isDefault", &GunData::isDefault_)
        .Field("fireRateMultiplier", &GunData::fireRateMultiplier_)
        .Field("damageMultiplier", &GunData::damageMultiplier_)
        .Field("bulletRangeMultiplier", &GunData::bulletRangeMultiplier_)
        .Field("bulletSpeed", &GunData::bulletSpeed_)
        .Field("bulletsCount", &GunData::bulletsCount_)
        .Field("spread", &GunData::spread_)
        .Field("previewSprite", &GunData::previewSprite_)
        .Field("poseAnimation", &GunData::poseAnimation_)
        .Field("shootingImpactDistance", &GunData::shootingImpactDistance_)
        .Field("shootingImpactDuration", &GunData::shootingImpactDuration_)
        // Authored as its list of keys.
        .FieldAs<std::vector<Keyframe>>("shootingImpactCurve", &GunData::shootingImpactCurve_,
                                        [](std::vector<Keyframe> keys) { return AnimationCurve(std::move(keys)); })
        .Field("displayName", &GunData::displayName_);
}

void GateData::Describe(FieldBuilder<GateData>& fields) {
    DescribeBase(fields);
    fields.Field("gateType", &GateData::gateType_)
        .Field("isNumerical", &GateData::isNumerical_)
        .Field("previewImage", &GateData::previewImage_);
}

void BoosterData::Describe(FieldBuilder<BoosterData>& fields) {
    DescribeBase(fields);
    fields.Field("boosterType", &BoosterData::boosterType_)
        .Field("isNumerical", &BoosterData::isNumerical_)
        .Field("previewImage", &BoosterData::previewImage_);
}

void ObstacleData::Describe(FieldBuilder<ObstacleData>& fields) {
    DescribeBase(fields);
    fields.Field("defaultHealth", &ObstacleData::defaultHealth_)
        .Field("defaultBoosterHeight", &ObstacleData::defaultBoosterHeight_)
        .Field("obstacleLengthAlongZ", &ObstacleData::obstacleLengthAlongZ_);
}

void RoadData::Describe(FieldBuilder<RoadData>& fields) {
    DescribeBase(fields);
    fields.Field("lengthAlongZ", &RoadData::lengthAlongZ_).Field("roadWidth", &RoadData::roadWidth_);
}

void EnvironmentData::Describe(FieldBuilder<EnvironmentData>& fields) {
    DescribeBase(fields);
    fields.Field("lengthAlongZ", &EnvironmentData::lengthAlongZ_);
}

// These records add no keys, but still need their own Describe so that DescribeBase is
// instantiated for each type.
void EnemyData::Describe(FieldBuilder<EnemyData>& fields) { DescribeBase(fields); }
void FinishData::Describe(FieldBuilder<FinishData>& fields) { DescribeBase(fields); }
void BonusStageData::Describe(FieldBuilder<BonusStageData>& fields) { DescribeBase(fields); }

}  // namespace Lumora
