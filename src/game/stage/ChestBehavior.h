#pragma once

#include "game/economy/CurrencyType.h"
#include "game/movement/OppositeMover.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace Lumora {

// The reward chest at the end of the bonus stage: it shakes when the bonus stage starts and opens,
// paying its reward once, when the squad reaches the second finish. The reward is paid at once;
// what the player sees is coins flying from the chest into the balance counter on screen while
// the counter counts up to the new balance (kFlyingCoins icons through the currency's cloud).
class ChestBehavior : public OppositeMover {
public:
    static constexpr const char* SHAKE_TRIGGER = "Shake";
    static constexpr const char* OPEN_TRIGGER = "Open";
    static constexpr int kFlyingCoins = 10;

    // Unused by the bonus stage, which registers the chest's movement itself.
    void Init();
    void ShakeChest();
    void OpenChest();

    CurrencyType GetRewardCurrency() const { return rewardCurrency_; }
    int32_t GetRewardAmount() const { return rewardAmount_; }
    bool IsOpened() const { return opened_; }

    static void Describe(FieldBuilder<ChestBehavior>& fields) {
        fields.Field("rewardCurrency", &ChestBehavior::rewardCurrency_)
            .Field("rewardAmount", &ChestBehavior::rewardAmount_)
            .Field("animator", &ChestBehavior::animator_)
            .Field("moneyParticle", &ChestBehavior::moneyParticle_);
    }

private:
    void FlyCoins(int32_t balanceBefore);

    CurrencyType rewardCurrency_ = CurrencyType::Money;
    int32_t rewardAmount_ = 100;
    Ref<Animator> animator_;
    Ref<ParticleSystem> moneyParticle_;
    bool opened_ = false;
};

}  // namespace Lumora
