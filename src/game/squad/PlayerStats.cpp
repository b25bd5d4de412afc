#include "game/squad/PlayerStats.h"

#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void PlayerStats::Describe(FieldBuilder<PlayerStats>& fields) {
    fields.Field("damageOverride", &PlayerStats::damageOverride_)
        .Field("fireRateOverride", &PlayerStats::fireRateOverride_)
        .Field("healthOverride", &PlayerStats::healthOverride_)
        .Field("bullerRange", &PlayerStats::bullerRange_)
        .Field("minDamage", &PlayerStats::minDamage_)
        .Field("minFireRate", &PlayerStats::minFireRate_)
        .Field("minRange", &PlayerStats::minRange_);
}

void PlayerStats::Init() {
    // The upgrades controller is being built; until it lands the stats read the overrides (or 0).
}

void PlayerStats::BindUpgrades(StageValue damage, StageValue fireRate, StageValue health) {
    damageUpgrade_ = std::move(damage);
    fireRateUpgrade_ = std::move(fireRate);
    healthUpgrade_ = std::move(health);
}

}  // namespace Lumora
