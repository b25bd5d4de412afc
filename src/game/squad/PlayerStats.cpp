#include "game/squad/PlayerStats.h"

#include "game/economy/FloatUpgrade.h"
#include "game/economy/UpgradesController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"

namespace Lumora {
namespace {

// The stage value of an upgrade, looked up at each read so that a registry filled anew (a scene
// reload) is seen. An upgrade missing at Init is reported once, by the controller, and reads 0.
PlayerStats::StageValue Bind(UpgradeType type) {
    if (!UpgradesController::GetUpgrade<FloatUpgrade>(type)) return {};
    return [type] {
        FloatUpgrade* upgrade = UpgradesController::GetUpgrade<FloatUpgrade>(type);
        return upgrade ? upgrade->GetCurrentValue() : 0.0f;
    };
}

}  // namespace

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
    // A scene without the upgrades service (a level check, a test world) plays on the overrides.
    if (UpgradesController::ActiveUpgrades().empty()) {
        Log::Warning("[PlayerStats]: no upgrades are registered; the base stats read their overrides or 0");
        BindUpgrades({}, {}, {});
        return;
    }
    BindUpgrades(Bind(UpgradeType::Damage), Bind(UpgradeType::FireRate), Bind(UpgradeType::PlayerHealth));
}

void PlayerStats::BindUpgrades(StageValue damage, StageValue fireRate, StageValue health) {
    damageUpgrade_ = std::move(damage);
    fireRateUpgrade_ = std::move(fireRate);
    healthUpgrade_ = std::move(health);
}

}  // namespace Lumora
