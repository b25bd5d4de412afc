/*
 * Sells a set of rewards through a price button and remembers the purchase in a save record. Awake
 * decides whether the offer still shows, and only then sets the button's price and listens for the
 * purchase. A purchase runs OnPurchased, which grants the rewards, and OnDestroy takes the
 * listener off again.
 */
#include "game/economy/CurrencyRewardsHolder.h"

#include "core/save/SaveController.h"
#include "game/economy/UICurrencyButton.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void CurrencyPrice::Describe(FieldBuilder<CurrencyPrice>& fields) {
    fields.Field("currencyType", &CurrencyPrice::currencyType).Field("price", &CurrencyPrice::price);
}

void CurrencyRewardsHolder::Describe(FieldBuilder<CurrencyRewardsHolder>& fields) {
    fields.Field("rewardID", &CurrencyRewardsHolder::rewardID_)
        .Field("currencyButton", &CurrencyRewardsHolder::currencyButton_)
        .Field("price", &CurrencyRewardsHolder::price_)
        .Field("disableAfterPurchase", &CurrencyRewardsHolder::disableAfterPurchase_);
}

void CurrencyRewardsHolder::Awake() {
    InitializeComponents();
    // Has to come before IsPurchased, which reads save_ and gives false while it is null.
    save_ = SaveController::GetSaveObject<SimpleBoolSave>(kSavePrefix + rewardID_);
    bool disabled = disableAfterPurchase_ && IsPurchased();
    // One reward that reports itself disabled hides the whole offer; once disabled is true the
    // remaining rewards aren't asked.
    for (Reward* reward : Rewards()) disabled = disabled || reward->CheckDisableState();
    if (disabled) {
        GetGameObject().SetActive(false);
        // Leaving here keeps purchasedSubscription_ at 0, which tells OnDestroy there is nothing
        // to remove.
        return;
    }
    UICurrencyButton* button = currencyButton_.Get();
    if (!button) return;
    button->Init(price_.price, price_.currencyType);
    Ref<CurrencyRewardsHolder> self(this);
    purchasedSubscription_ = button->Purchased.AddListener([self] {
        if (CurrencyRewardsHolder* holder = self.Get()) holder->OnPurchased();
    });
}

void CurrencyRewardsHolder::OnPurchased() {
    ApplyRewards();
    if (save_) save_->SetValue(true);
    if (disableAfterPurchase_) GetGameObject().SetActive(false);
    // Requested last, when the rewards are granted and the purchase flag is set.
    SaveController::MarkAsSaveIsRequired();
}

void CurrencyRewardsHolder::OnDestroy() {
    if (UICurrencyButton* button = currencyButton_.Get(); button && purchasedSubscription_ != 0) {
        button->Purchased.RemoveListener(purchasedSubscription_);
    }
}

}  // namespace Lumora
