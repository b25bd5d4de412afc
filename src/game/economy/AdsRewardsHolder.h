#pragma once

#include "core/save/SimpleSaves.h"
#include "game/economy/RewardsHolder.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>

namespace Lumora {

template <class T>
class FieldBuilder;
class Button;

// An offer paid for by watching a reward video through the ads manager: its rewards are granted
// once the manager reports the reward earned. The grant is remembered in the save record
// "CurrencyProduct_<rewardID>" (the prefix coin-priced offers use too: ids must differ across
// both); with disableAfterPurchase a granted offer hides for good. Authored:
//     { "type": "AdsRewardsHolder", "rewardID": "video_coins", "adsButton": "Watch:Button",
//       "disableAfterPurchase": false }
class AdsRewardsHolder : public RewardsHolder {
public:
    static constexpr const char* kSavePrefix = "CurrencyProduct_";

    static void Describe(FieldBuilder<AdsRewardsHolder>& fields);

    // The watch control: the light haptic and the button sound, then a reward video with the
    // network-error message on failure.
    void OnPurchased();
    bool IsGranted() const { return save_ && save_->Value(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnVideoResult(bool rewarded);

    std::string rewardID_;
    Ref<Button> adsButton_;
    bool disableAfterPurchase_ = false;

    SimpleBoolSave* save_ = nullptr;  // owned by SaveController
    uint32_t clickSubscription_ = 0;
};

}  // namespace Lumora
