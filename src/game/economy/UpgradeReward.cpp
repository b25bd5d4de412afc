/*
 * Moves each listed upgrade on by its number of stages without charging, and reports when nothing
 * is left to grant.
 */
#include "game/economy/UpgradeReward.h"

#include "core/save/SaveController.h"
#include "game/economy/BaseUpgrade.h"
#include "game/economy/UpgradesController.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void UpgradeReward::Entry::Describe(FieldBuilder<Entry>& fields) {
    fields.Field("upgradeType", &Entry::upgradeType).Field("stages", &Entry::stages);
}

void UpgradeReward::Describe(FieldBuilder<UpgradeReward>& fields) { fields.Field("upgrades", &UpgradeReward::upgrades_); }

void UpgradeReward::ApplyReward() {
    for (const Entry& entry : upgrades_) {
        BaseUpgrade* upgrade = UpgradesController::GetUpgradeByType(entry.upgradeType);
        // An unregistered type is skipped; the other entries are still granted.
        if (!upgrade) continue;
        // Each stage raises OnUpgraded, so the panel and the squad follow.
        for (int32_t i = 0; i < entry.stages && !upgrade->IsMaxedOut(); ++i) upgrade->UpgradeStage();
    }
    SaveController::MarkAsSaveIsRequired();
}

bool UpgradeReward::CheckDisableState() {
    for (const Entry& entry : upgrades_) {
        const BaseUpgrade* upgrade = UpgradesController::GetUpgradeByType(entry.upgradeType);
        // One entry that can still advance keeps the whole offer available, even if the others are
        // maxed out.
        if (upgrade && entry.stages > 0 && !upgrade->IsMaxedOut()) return false;
    }
    // Also reached with an empty list or with only unregistered types.
    return true;
}

}  // namespace Lumora
