/*
 * Collects the rewards on one object, starts them, then applies them as a group and tells
 * listeners.
 */
#include "game/economy/RewardsHolder.h"

#include "platform/scene/GameObject.h"

namespace Lumora {

void RewardsHolder::InitializeComponents() {
    std::vector<Reward*> found;
    GetGameObject().GetComponents<Reward>(found);
    // Cleared first, so a second call does not list a reward twice.
    rewards_.clear();
    for (Reward* reward : found) rewards_.emplace_back(reward);
    for (Reward* reward : Rewards()) reward->Init();
}

void RewardsHolder::ApplyRewards() {
    for (Reward* reward : Rewards()) reward->ApplyReward();
    // Raised after the loop, and also when there are no rewards.
    rewardReceived_.Invoke();
}

std::vector<Reward*> RewardsHolder::Rewards() const {
    std::vector<Reward*> alive;
    for (const Ref<Reward>& reward : rewards_) {
        if (Reward* r = reward.Get()) alive.push_back(r);
    }
    return alive;
}

}  // namespace Lumora
