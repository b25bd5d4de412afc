#pragma once

#include "core/types/FloatToggle.h"

#include <functional>

namespace Lumora {

template <class T>
class FieldBuilder;

// The squad's base stats, authored with the squad: overrides for the three upgraded stats, the
// base bullet range and the lower bounds that recalculated stats never go below.
//
// Damage, FireRate and Health read the current stage of their upgrade at every call, so a stage
// bought in the menu counts from the next read; an enabled override replaces the upgrade.
//
// Authored (all optional): damageOverride, fireRateOverride, healthOverride (FloatToggle),
// bullerRange, minDamage, minFireRate, minRange.
class PlayerStats {
public:
    // The value of an upgrade's current stage.
    using StageValue = std::function<float()>;

    static void Describe(FieldBuilder<PlayerStats>& fields);

    // Binds the damage, fire-rate and player-health upgrades of the upgrades controller. An
    // upgrade that is not there reads as 0 (the controller reports the missing type); with no
    // upgrades registered at all, a warning, and every stat reads its override or 0.
    void Init();
    // Binds the three stage values directly (Init does it from the upgrades controller). An
    // empty function reads as 0.
    void BindUpgrades(StageValue damage, StageValue fireRate, StageValue health);

    float Damage() const { return damageOverride_.Apply(Read(damageUpgrade_)); }
    float FireRate() const { return fireRateOverride_.Apply(Read(fireRateUpgrade_)); }
    float Health() const { return healthOverride_.Apply(Read(healthUpgrade_)); }
    float BulletRange() const { return bullerRange_; }
    float MinDamage() const { return minDamage_; }
    float MinFireRate() const { return minFireRate_; }
    float MinRange() const { return minRange_; }

    void SetDamageOverride(FloatToggle value) { damageOverride_ = value; }
    void SetFireRateOverride(FloatToggle value) { fireRateOverride_ = value; }
    void SetHealthOverride(FloatToggle value) { healthOverride_ = value; }
    void SetBulletRange(float range) { bullerRange_ = range; }

private:
    static float Read(const StageValue& value) { return value ? value() : 0.0f; }

    FloatToggle damageOverride_;
    FloatToggle fireRateOverride_;
    FloatToggle healthOverride_;
    float bullerRange_ = 0.0f;  // the authored name is spelled so
    float minDamage_ = 0.1f;
    float minFireRate_ = 0.1f;
    float minRange_ = 0.1f;
    StageValue damageUpgrade_;
    StageValue fireRateUpgrade_;
    StageValue healthUpgrade_;
};

}  // namespace Lumora
