#pragma once

#include "core/types/SimpleCallback.h"
#include "game/economy/Reward.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Lumora {

// Groups the Rewards on one object and grants them together.
class RewardsHolder : public Component {
public:
    RewardsHolder() : Component(kNoTicks) {}
    // For holders with a per-frame step of their own.
    explicit RewardsHolder(TickMask ticks) : Component(ticks) {}

    // Takes every Reward on this object, in component order, and runs Init on each.
    void InitializeComponents();
    // ApplyReward on each, in order, then RewardReceived.
    void ApplyRewards();

    SimpleCallback& RewardReceived() { return rewardReceived_; }
    // The rewards found by InitializeComponents that still exist.
    std::vector<Reward*> Rewards() const;

protected:
    SimpleCallback rewardReceived_;
    std::vector<Ref<Reward>> rewards_;
};

}  // namespace Lumora
