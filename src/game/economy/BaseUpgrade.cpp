#include "game/economy/BaseUpgrade.h"

#include "platform/log/Log.h"

namespace Lumora {

const BaseUpgradeStage* BaseUpgrade::NextStage() const {
    const int64_t next = static_cast<int64_t>(UpgradeLevel()) + 1;
    return IsValidStage(next) ? StageAt(static_cast<int>(next)) : nullptr;
}

int32_t BaseUpgrade::GetUpgradeCost(int level) const {
    const BaseUpgradeStage* stage = IsValidStage(level) ? StageAt(level) : nullptr;
    return stage ? stage->price : -1;
}

std::string BaseUpgrade::GetPreviewImage(int level) const {
    const BaseUpgradeStage* stage = IsValidStage(level) ? StageAt(level) : nullptr;
    return stage ? stage->previewSprite : std::string();
}

bool BaseUpgrade::CheckRuntime() const {
    if (save_) return true;
    Log::Warning("Debug buttons are functional only during runtime.");
    return false;
}

void BaseUpgrade::DevResetUpgrade() {
    if (!CheckRuntime()) return;
    SetUpgradeLevel(0);
    InvokeOnUpgraded();
}

void BaseUpgrade::DevPrevStage() {
    if (!CheckRuntime()) return;
    if (!IsValidStage(static_cast<int64_t>(UpgradeLevel()) - 1)) return;
    SetUpgradeLevel(UpgradeLevel() - 1);
    InvokeOnUpgraded();
}

void BaseUpgrade::DevNextStage() {
    if (!CheckRuntime()) return;
    if (!IsValidStage(static_cast<int64_t>(UpgradeLevel()) + 1)) return;
    SetUpgradeLevel(UpgradeLevel() + 1);
    InvokeOnUpgraded();
}

void BaseUpgrade::DevMaxUpgrade() {
    if (!CheckRuntime()) return;
    SetUpgradeLevel(UpgradesCount() - 1);
    InvokeOnUpgraded();
}

std::string BaseUpgrade::DebugLevel() const {
    return save_ ? std::to_string(save_->upgradeLevel) : std::string("(runtime only)");
}

}  // namespace Lumora
