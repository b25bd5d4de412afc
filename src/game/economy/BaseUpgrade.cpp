#include "game/economy/BaseUpgrade.h"

#include "platform/log/Log.h"

#include <algorithm>

namespace Lumora {

int BaseUpgrade::PresentStageAtOrBelow(int64_t level) const {
    const int count = UpgradesCount();
    for (int64_t i = std::min<int64_t>(level, count - 1); i >= 0; --i) {
        if (StageAt(static_cast<int>(i))) return static_cast<int>(i);
    }
    // Below every present stage (a dropped stage 0, a negative level): the first present one.
    for (int i = 0; i < count; ++i) {
        if (StageAt(i)) return i;
    }
    return -1;
}

const BaseUpgradeStage* BaseUpgrade::CurrentStage() const {
    const int index = PresentStageAtOrBelow(UpgradeLevel());
    return index >= 0 ? StageAt(index) : nullptr;
}

int BaseUpgrade::NextStageIndex() const {
    if (standIn_) return -1;  // its stages are not for sale
    // Above the stage the level reads, which lies above the level itself when the stages below
    // it were dropped: buying never pays for the stage the player already has.
    const int64_t current = std::max<int64_t>(UpgradeLevel(), PresentStageAtOrBelow(UpgradeLevel()));
    for (int64_t i = std::max<int64_t>(current + 1, 0); i < UpgradesCount(); ++i) {
        if (StageAt(static_cast<int>(i))) return static_cast<int>(i);
    }
    return -1;
}

const BaseUpgradeStage* BaseUpgrade::NextStage() const {
    const int next = NextStageIndex();
    return next >= 0 ? StageAt(next) : nullptr;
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
