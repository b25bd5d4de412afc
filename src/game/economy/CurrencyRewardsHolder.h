#pragma once

#include "core/save/SimpleSaves.h"
#include "game/economy/CurrencyType.h"
#include "game/economy/RewardsHolder.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>

namespace Lumora {

template <class T>
class FieldBuilder;
class UICurrencyButton;

// A price in one currency.
struct CurrencyPrice {
    CurrencyType currencyType = CurrencyType::Money;
    int32_t price = 0;

    static void Describe(FieldBuilder<CurrencyPrice>& fields);
};

// An offer sold for a price: its rewards are granted when its price button is bought. The
// purchase is remembered in the save record "CurrencyProduct_<rewardID>"; with
// disableAfterPurchase a bought offer hides for good. Authored:
//     { "type": "CurrencyRewardsHolder", "rewardID": "coins_pack", "currencyButton": "Buy:UICurrencyButton",
//       "price": { "currencyType": "Money", "price": 500 }, "disableAfterPurchase": true }
class CurrencyRewardsHolder : public RewardsHolder {
public:
    static constexpr const char* kSavePrefix = "CurrencyProduct_";

    static void Describe(FieldBuilder<CurrencyRewardsHolder>& fields);

    bool IsPurchased() const { return save_ && save_->Value(); }
    void OnPurchased();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::string rewardID_;
    Ref<UICurrencyButton> currencyButton_;
    CurrencyPrice price_;
    bool disableAfterPurchase_ = false;

    SimpleBoolSave* save_ = nullptr;  // owned by SaveController
    uint32_t purchasedSubscription_ = 0;
};

}  // namespace Lumora
