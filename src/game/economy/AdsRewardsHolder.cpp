/*
 * Runs an offer from button click to granted rewards. Awake either hides the offer or hooks up the
 * button; a click starts the video, and its result comes back through a callback that grants the
 * rewards, sets the record and requests a save. The record is what hides a one-time offer on the
 * next Awake.
 */
#include "game/economy/AdsRewardsHolder.h"

#include "core/ads/AdsManager.h"
#include "core/audio/AudioController.h"
#include "core/haptics/Haptic.h"
#include "core/save/SaveController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace Lumora {

void AdsRewardsHolder::Describe(FieldBuilder<AdsRewardsHolder>& fields) {
    fields.Field("rewardID", &AdsRewardsHolder::rewardID_)
        .Field("adsButton", &AdsRewardsHolder::adsButton_)
        .Field("disableAfterPurchase", &AdsRewardsHolder::disableAfterPurchase_);
}

void AdsRewardsHolder::Awake() {
    InitializeComponents();
    // Fetched before the check below, since IsGranted reads this record and is false without it.
    save_ = SaveController::GetSaveObject<SimpleBoolSave>(kSavePrefix + rewardID_);
    bool disabled = disableAfterPurchase_ && IsGranted();
    for (Reward* reward : Rewards()) {
        // One reward asking to be disabled is enough; the remaining ones are not asked.
        if (disabled) break;
        disabled = reward->CheckDisableState();
    }
    if (disabled) {
        GetGameObject().SetActive(false);
        // Leaves before subscribing, so clickSubscription_ stays 0 and OnDestroy has nothing to
        // remove.
        return;
    }
    if (Button* button = adsButton_.Get()) {
        Ref<AdsRewardsHolder> self(this);
        clickSubscription_ = button->onClick.AddListener([self] {
            if (AdsRewardsHolder* holder = self.Get()) holder->OnPurchased();
        });
    }
}

void AdsRewardsHolder::OnPurchased() {
    Haptic::Play(Haptic::HAPTIC_LIGHT);
    if (const AudioClip& sound = AudioController::GetAudioClips().buttonSound; sound.IsValid()) AudioController::PlaySound(sound);
    // The offer may be gone (a scene load) when the answer comes: a handle, not `this`.
    Ref<AdsRewardsHolder> self(this);
    AdsManager::ShowRewardBasedVideo(
        [self](bool rewarded) {
            if (AdsRewardsHolder* holder = self.Get()) holder->OnVideoResult(rewarded);
        },
        /*showErrorMessage=*/true);
}

void AdsRewardsHolder::OnVideoResult(bool rewarded) {
    if (!rewarded) return;
    ApplyRewards();
    // Set for repeatable offers as well; only disableAfterPurchase makes the record hide the
    // offer.
    if (save_) save_->SetValue(true);
    if (disableAfterPurchase_) GetGameObject().SetActive(false);
    SaveController::MarkAsSaveIsRequired();
}

void AdsRewardsHolder::OnDestroy() {
    // An id of 0 means that Awake never subscribed; the button may also have gone before this
    // object.
    if (Button* button = adsButton_.Get(); button && clickSubscription_ != 0) button->onClick.RemoveListener(clickSubscription_);
}

}  // namespace Lumora
