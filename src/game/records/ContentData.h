/*
 * Holds the catalogue's records as values with getters and no setters. A shared base carries the
 * identity and the template, and each final class adds the settings of one kind of object. Data
 * enters through the static Describe functions, which are members so that they can bind private
 * fields, and leaves through the getters. Getters for strings, templates and curves return
 * references into the record, so these must not outlive it.
 */
#pragma once

#include "core/tween/AnimationCurve.h"
#include "game/records/LevelEnums.h"
#include "platform/content/TemplateRef.h"

#include <cstdint>
#include <string>

namespace Lumora {

// A declaration is enough for the reference parameters below, which keeps the builder's definition
// out of code that just reads records.
template <class T>
class FieldBuilder;

// Base of the catalogue's content records: the id levels and pools use, and the template
// object instantiated for it (empty when the authored name was missing or unknown). Each
// record describes its authored fields (Describe) for the catalogue's loader.
class AbstractData {
public:
    // Lets a derived record be destroyed correctly through an AbstractData pointer.
    virtual ~AbstractData() = default;

    const std::string& GetId() const { return id_; }
    const TemplateRef& GetTemplateObject() const { return templateObject_; }

protected:
    // Protected, so nobody can create a bare base or slice a derived record into one by copying.
    // The default constructor is written out because declaring a copy constructor suppresses it.
    // No move operations are declared, so moving a derived record still copies the id and template
    // here while its own members move.
    AbstractData() = default;
    AbstractData(const AbstractData&) = default;
    AbstractData& operator=(const AbstractData&) = default;

    // The id and template fields, for the derived records' Describe.
    template <class Record>
    static void DescribeBase(FieldBuilder<Record>& fields);

private:
    std::string id_;
    TemplateRef templateObject_;
};

// The fields are independent: nothing here ties isGunLocked to a filled lockedGunId, or limits
// isDefault to one character, so code that reads them must allow for every combination.
class CharacterData final : public AbstractData {
public:
    static void Describe(FieldBuilder<CharacterData>& fields);

    CharacterType GetCharacterType() const { return characterType_; }
    bool IsDefault() const { return isDefault_; }
    bool IsGunLocked() const { return isGunLocked_; }
    const std::string& GetLockedGunId() const { return lockedGunId_; }
    const std::string& GetPreviewSprite() const { return previewSprite_; }
    ShootingImpactType GetShootingImpactType() const { return shootingImpactType_; }
    const std::string& GetDisplayName() const { return displayName_; }

private:
    CharacterType characterType_ = CharacterType::Humanoid;
    bool isDefault_ = false;
    bool isGunLocked_ = false;
    std::string lockedGunId_;
    std::string previewSprite_;  // sprite name
    ShootingImpactType shootingImpactType_ = ShootingImpactType::None;
    std::string displayName_;
};

// The three multipliers start at the neutral 1, while speed, count and spread are absolute values.
// A record that sets none of them describes a volley of one bullet at 15 units per second with no
// spread.
class GunData final : public AbstractData {
public:
    static void Describe(FieldBuilder<GunData>& fields);

    bool IsDefault() const { return isDefault_; }
    float GetFireRateMultiplier() const { return fireRateMultiplier_; }
    float GetDamageMultiplier() const { return damageMultiplier_; }
    float GetBulletRangeMultiplier() const { return bulletRangeMultiplier_; }
    float GetBulletSpeed() const { return bulletSpeed_; }
    int32_t GetBulletsCount() const { return bulletsCount_; }
    float GetSpread() const { return spread_; }
    const std::string& GetPreviewSprite() const { return previewSprite_; }
    const std::string& GetPoseAnimation() const { return poseAnimation_; }
    float GetShootingImpactDistance() const { return shootingImpactDistance_; }
    float GetShootingImpactDuration() const { return shootingImpactDuration_; }
    const AnimationCurve& GetShootingImpactCurve() const { return shootingImpactCurve_; }
    const std::string& GetDisplayName() const { return displayName_; }

private:
    bool isDefault_ = false;
    float fireRateMultiplier_ = 1.0f;
    float damageMultiplier_ = 1.0f;
    float bulletRangeMultiplier_ = 1.0f;
    float bulletSpeed_ = 15.0f;  // world units per second
    int32_t bulletsCount_ = 1;   // bullets per volley
    float spread_ = 0.0f;        // full width in degrees
    std::string previewSprite_;
    std::string poseAnimation_;  // clip name of the aiming pose
    float shootingImpactDistance_ = 0.1f;
    float shootingImpactDuration_ = 0.1f;  // seconds
    // Stored as a finished curve, not as the authored keys, so readers share it by reference
    // without rebuilding it.
    AnimationCurve shootingImpactCurve_;
    std::string displayName_;
};

// Gate and booster records are read by level authoring only.
class GateData final : public AbstractData {
public:
    static void Describe(FieldBuilder<GateData>& fields);

    GateType GetGateType() const { return gateType_; }
    bool IsNumerical() const { return isNumerical_; }
    const std::string& GetPreviewImage() const { return previewImage_; }

private:
    GateType gateType_ = GateType::GiveCharacter;
    bool isNumerical_ = false;
    std::string previewImage_;
};

// Has the same shape as GateData but its own enum type, so a gate type cannot be passed for a
// booster type by mistake.
class BoosterData final : public AbstractData {
public:
    static void Describe(FieldBuilder<BoosterData>& fields);

    BoosterType GetBoosterType() const { return boosterType_; }
    bool IsNumerical() const { return isNumerical_; }
    const std::string& GetPreviewImage() const { return previewImage_; }

private:
    BoosterType boosterType_ = BoosterType::GiveCharacter;
    bool isNumerical_ = false;
    std::string previewImage_;
};

class ObstacleData final : public AbstractData {
public:
    static void Describe(FieldBuilder<ObstacleData>& fields);

    int32_t GetDefaultHealth() const { return defaultHealth_; }
    float GetDefaultBoosterHeight() const { return defaultBoosterHeight_; }
    float GetObstacleLengthAlongZ() const { return obstacleLengthAlongZ_; }

private:
    // A whole number, like the health in an obstacle's level record; enemy health there is a
    // float.
    int32_t defaultHealth_ = 5;
    float defaultBoosterHeight_ = 1.0f;
    float obstacleLengthAlongZ_ = 0.5f;
};

// Adds nothing to the base: health, damage, fire rate and gun id sit in EnemyLevelData, so two
// enemies with the same catalogue id can differ in strength.
class EnemyData final : public AbstractData {
public:
    static void Describe(FieldBuilder<EnemyData>& fields);
};

// Both sizes stay zero until content supplies them. A width of 6 leaves 3 units on each side of
// the centre line; the zero default leaves none.
class RoadData final : public AbstractData {
public:
    static void Describe(FieldBuilder<RoadData>& fields);

    float GetLengthAlongZ() const { return lengthAlongZ_; }
    // Bounds the squad's sideways movement (half to each side of the centre line).
    float GetRoadWidth() const { return roadWidth_; }

private:
    float lengthAlongZ_ = 0.0f;
    float roadWidth_ = 0.0f;
};

class EnvironmentData final : public AbstractData {
public:
    static void Describe(FieldBuilder<EnvironmentData>& fields);

    float GetLengthAlongZ() const { return lengthAlongZ_; }

private:
    float lengthAlongZ_ = 0.0f;
};

// A separate type even without fields of its own, so that finishes have their own builder and
// cannot be mixed up with other records.
class FinishData final : public AbstractData {
public:
    static void Describe(FieldBuilder<FinishData>& fields);
};

class BonusStageData final : public AbstractData {
public:
    static void Describe(FieldBuilder<BonusStageData>& fields);
};

}  // namespace Lumora
