/*
 * Runs the level-complete page as a sequence of callbacks. PlayShowAnimation resets the page and
 * counts up the reward, StepA pushes the line, StepB flies coins to the counter, and StepC pays
 * the reward and offers the buttons. A rewarded video repeats the count and the flight for a
 * bonus. Payment is guarded by rewardCredited_ and pendingBonus_, because closing the page, an
 * arriving coin and the video can each lead to it. Init must come before the first show, since it
 * makes the animations and binds the clicks.
 */
#include "ui/UIComplete.h"

#include "core/audio/AudioController.h"
#include "core/save/NameHash.h"
#include "core/strings/StringTable.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/CurrencyUIPanelSimple.h"
#include "core/ui/FloatingCloud.h"
#include "core/ui/NotchSaveArea.h"
#include "core/ui/UIController.h"
#include "game/economy/CurrencyController.h"
#include "game/flow/GameController.h"
#include "game/flow/IHostAdBridge.h"
#include "game/flow/LevelController.h"
#include "game/records/LevelData.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>

namespace Lumora {

namespace {

// Maps action names to methods for HasClickAction and RunClickAction; a name that is not listed
// here is not found.
constexpr NamedClickAction<UIComplete> kClickActions[] = {
    {"MultiplyRewardButton", &UIComplete::MultiplyRewardButton},
    {"NoThanksButton", &UIComplete::NoThanksButton},
    {"HomeButton", &UIComplete::HomeButton},
};

constexpr float kLabelScale = 1.1f;
constexpr float kScaleDuration = 0.5f;
constexpr float kPushScale = 1.1f;
constexpr float kPushDuration = 0.2f;

void PlayButtonSound() { AudioController::PlaySound(AudioController::GetAudioClips().buttonSound); }

std::string RewardText(int64_t amount) { return "+" + std::to_string(amount); }

}  // namespace

int32_t UIComplete::CoinsHash() {
    // Computed on the first call and kept, so later coin flights do not hash the name again.
    static const int32_t hash = NameHash(std::string_view("Money"));
    return hash;
}

void UIComplete::Describe(FieldBuilder<UIComplete>& fields) {
    fields.Field("safeAreaRectTransform", &UIComplete::safeAreaRectTransform_)
        .Field("backgroundFade", &UIComplete::backgroundFadeObject_)
        .Field("levelCompleteLabel", &UIComplete::levelCompleteLabelObject_)
        .Field("rewardLabel", &UIComplete::rewardLabelObject_)
        .Field("rewardCurrencyIcon", &UIComplete::rewardCurrencyIcon_)
        .Field("rewardAmountText", &UIComplete::rewardAmountText_)
        .Field("coinsPanelScalable", &UIComplete::coinsPanelScalableObject_)
        .Field("coinsPanelUI", &UIComplete::coinsPanelUI_)
        .Field("multiplyRewardButton", &UIComplete::multiplyRewardButton_)
        .Field("noThanksButton", &UIComplete::noThanksButton_)
        .Field("noThanksButtonText", &UIComplete::noThanksButtonText_)
        .Field("coinLayer", &UIComplete::coinLayer_);
}

void UIComplete::Init() {
    // A second Init would add the click listeners again, and one press would then act twice.
    if (bound_) return;
    bound_ = true;
    NotchSaveArea::RegisterRectTransform(safeAreaRectTransform_.Get());
    const std::string where = "[UIComplete]: \"" + GetGameObject().GetPath() + "\" has no ";
    // A missing object is logged and its animation stays as constructed, so one gap does not stop
    // the rest of the setup.
    auto scale = [&](const Ref<GameObject>& object, UIScaleAnimation& animation, const char* what) {
        if (GameObject* target = object.Get()) {
            animation = UIScaleAnimation(*target);
        } else {
            Log::Error(where + what + " assigned");
        }
    };
    if (GameObject* background = backgroundFadeObject_.Get()) {
        backgroundFade_ = UIFadeAnimation(*background);
    } else {
        Log::Error(where + "background assigned");
    }
    scale(levelCompleteLabelObject_, levelCompleteLabel_, "level-complete heading");
    scale(rewardLabelObject_, rewardLabel_, "reward line");
    scale(coinsPanelScalableObject_, coinsPanelScalable_, "coin counter");

    // Handles, not `this`: the buttons may outlive the page.
    const Ref<UIComplete> page(this);
    if (Button* multiply = multiplyRewardButton_.Get()) {
        multiplyRewardButtonFade_ = UIFadeAnimation(*multiply);
        multiply->onClick.AddListener([page] {
            if (UIComplete* self = page.Get()) self->MultiplyRewardButton();
        });
    } else {
        Log::Error(where + "multiply button assigned");
    }
    if (Button* noThanks = noThanksButton_.Get()) {
        noThanksButtonFade_ = UIFadeAnimation(*noThanks);
        noThanks->onClick.AddListener([page] {
            if (UIComplete* self = page.Get()) self->NoThanksButton();
        });
    } else {
        Log::Error(where + "no-thanks button assigned");
    }
    if (CurrencyUIPanelSimple* coins = coinsPanelUI_.Get()) coins->Init();
}

void UIComplete::PlayShowAnimation() {
    // The page counts as displayed until its close delay has run out, so a show during the closing
    // is ignored too.
    if (IsPageDisplayed()) return;
    SetPageDisplayed(true);
    EnableCanvas();
    KillTweens();
    // The page may be shown more than once, so the payment state of the last showing is cleared
    // before the new count starts.
    multiplied_ = false;
    rewardCredited_ = false;
    pendingBonus_ = 0;
    closing_ = false;

    // Hidden at once, without animation, so that each part can appear in its turn; the buttons
    // stay non-interactable until StepC or later.
    rewardLabel_.Hide(kLabelScale, kScaleDuration, 0.0f, true);
    multiplyRewardButtonFade_.Hide(kControlFadeDuration, 0.0f, true);
    noThanksButtonFade_.Hide(kControlFadeDuration, 0.0f, true);
    SetInteractable(multiplyRewardButton_, false);
    SetInteractable(noThanksButton_, false);
    coinsPanelScalable_.Hide(kLabelScale, kScaleDuration, 0.0f, true);
    // A bonus paid in an earlier showing leaves the continue caption here.
    if (Text* caption = noThanksButtonText_.Get()) caption->SetText(Strings::Get(NO_THANKS_KEY));

    backgroundFade_.Show(kShowFadeDuration, 0.0f, false);
    levelCompleteLabel_.Show(kLabelScale, kScaleDuration, 0.0f, false);
    coinsPanelScalable_.Show(kLabelScale, kScaleDuration, 0.0f, false);

    // Stays 0 when no level is loaded; the sequence still runs, so the buttons are offered all the
    // same.
    currentReward_ = 0;
    const LevelData* level = LevelController::GetLevelData();
    if (level) {
        currentReward_ = level->GetRewardAmount();
        if (Image* icon = rewardCurrencyIcon_.Get()) {
            if (Currency* currency = CurrencyController::GetCurrency(level->GetRewardCurrency())) {
                icon->SetSprite(currency->Icon());
            }
        }
    } else {
        Log::Error("[UIComplete]: no level is loaded; the completion pays no reward");
    }
    // Float serves only the counting text; the payment in CreditReward uses the integer.
    ShowRewardLabel(static_cast<float>(currentReward_), false, kCountDuration, [page = Ref<UIComplete>(this)] {
        if (UIComplete* self = page.Get()) self->StepA();
    });
}

void UIComplete::PlayHideAnimation() {
    if (!IsPageDisplayed()) return;
    // Closed before the coins have landed (the pause menu's return to the menu): the level's
    // reward is the player's all the same, so it is credited now and the sequence stops.
    closing_ = true;
    TweenExtensions::KillActive(countCase_);
    TweenExtensions::KillActive(pushCase_);
    TweenExtensions::KillActive(noThanksAppearTween_);
    // Coins that land during the closing find the reward and the bonus already paid.
    CreditPending();
    backgroundFade_.Hide(kHideDuration, 0.0f, false);
    coinsPanelScalable_.Hide(kLabelScale, kScaleDuration, 0.0f, false);
    // A second close restarts the delay instead of ending the page twice.
    TweenExtensions::KillActive(closeCase_);
    closeCase_ = Tween::DelayedCall(kHideDuration, [page = Ref<UIComplete>(this)] {
        UIComplete* self = page.Get();
        if (!self) return;
        self->DisableCanvas();
        // Cleared before the controller is told, so that a show made in answer is not turned away
        // by the guard in PlayShowAnimation.
        self->SetPageDisplayed(false);
        UIController::OnPageClosed(*self);
    });
}

void UIComplete::ShowRewardLabel(float rewardAmounts, bool immediately, float duration,
                                 std::function<void()> onCompleted) {
    rewardLabel_.Show(kLabelScale, kScaleDuration, 0.0f, immediately);
    TweenExtensions::KillActive(countCase_);
    Text* amountText = rewardAmountText_.Get();
    if (immediately) {
        if (amountText) amountText->SetText(RewardText(static_cast<int64_t>(rewardAmounts)));
        if (onCompleted) onCompleted();
        return;
    }
    if (amountText) amountText->SetText(RewardText(0));
    countCase_ = Tween::DoFloat(0.0f, rewardAmounts, duration, [text = rewardAmountText_](float value) {
        // Truncated: the line never shows more than has been counted.
        if (Text* label = text.Get()) label->SetText(RewardText(static_cast<int64_t>(value)));
    });
    if (countCase_.IsActive()) {
        countCase_.OnComplete(std::move(onCompleted));
    } else if (onCompleted) {
        onCompleted();  // nothing to count on (the label is gone): go on at once
    }
}

void UIComplete::StepA() {
    GameObject* line = rewardLabelObject_.Get();
    // Without the line there is nothing to push, but the coins and the payment must still follow.
    if (!line) {
        StepB();
        return;
    }
    // Swells the line to 1.1 and back to 1, 0.2 seconds each way, before the coins leave.
    pushCase_ = Tween::DOPushScale(line->GetTransform(), kPushScale, 1.0f, kPushDuration, kPushDuration);
    pushCase_.OnComplete([page = Ref<UIComplete>(this)] {
        if (UIComplete* self = page.Get()) self->StepB();
    });
}

void UIComplete::StepB() {
    FlyCoins([page = Ref<UIComplete>(this)] {
        if (UIComplete* self = page.Get()) self->StepC();
    });
}

void UIComplete::CreditReward() {
    if (rewardCredited_) return;
    // Set before the call, so that coming back here during Add cannot pay twice.
    rewardCredited_ = true;
    CurrencyController::Add(CurrencyType::Money, currentReward_);
}

void UIComplete::CreditPending() {
    CreditReward();
    if (pendingBonus_ == 0) return;
    const int32_t bonus = pendingBonus_;
    pendingBonus_ = 0;
    CurrencyController::Add(CurrencyType::Money, bonus);
}

void UIComplete::StepC() {
    // Paid when the first coin lands, ahead of the closing test, so the reward does not depend on
    // the page staying open.
    CreditReward();
    if (closing_) return;  // a coin that lands after the page began to close offers nothing
    multiplyRewardButtonFade_.Show(kControlFadeDuration, 0.0f, false);
    SetInteractable(multiplyRewardButton_, true);
    TweenExtensions::KillActive(noThanksAppearTween_);
    // The multiply offer stands alone for a while; the way out appears after the delay.
    noThanksAppearTween_ = Tween::DelayedCall(kNoThanksAppearDelay, [page = Ref<UIComplete>(this)] {
        UIComplete* self = page.Get();
        if (!self) return;
        self->noThanksButtonFade_.Show(kControlFadeDuration, 0.0f, false);
        self->SetInteractable(self->noThanksButton_, true);
    });
}

void UIComplete::MultiplyRewardButton() {
    IHostAdBridge* ads = IHostAdBridge::Ins(GetWorld());
    if (!ads) return;
    // Set before the video is requested, since the report may come while ShowRewardVideoAd is
    // still running.
    ads->rewardCallback = [page = Ref<UIComplete>(this)] {
        if (UIComplete* self = page.Get()) self->OnMultiplyRewarded();
    };
    ads->ShowRewardVideoAd();
}

void UIComplete::OnMultiplyRewarded() {
    // The bridge keeps the callback after use: a repeated report, or one that arrives after the
    // page has closed, must not pay again.
    if (multiplied_ || !IsPageDisplayed() || closing_) {
        Log::Warning("[UIComplete]: a reward video was reported, but the reward has already been multiplied");
        return;
    }
    multiplied_ = true;
    PlayButtonSound();
    // Otherwise the delay from StepC could bring the no-thanks button back during the bonus count.
    TweenExtensions::KillActive(noThanksAppearTween_);
    SetInteractable(noThanksButton_, false);
    multiplyRewardButtonFade_.Hide(kControlFadeDuration, 0.0f, true);
    noThanksButtonFade_.Hide(kControlFadeDuration, 0.0f, true);
    SetInteractable(multiplyRewardButton_, false);

    // Added to the reward, not in place of it: with a reward of 50 and a multiplier of 3, the
    // bonus is 150 and the total paid 200.
    const int32_t bonus = currentReward_ * kRewardMultiplier;
    // Noted before the count starts, so closing the page midway still pays it through
    // CreditPending.
    pendingBonus_ = bonus;
    ShowRewardLabel(static_cast<float>(bonus), false, kCountDuration, [page = Ref<UIComplete>(this)] {
        UIComplete* self = page.Get();
        if (!self) return;
        self->FlyCoins([page] {
            UIComplete* me = page.Get();
            if (!me) return;
            me->CreditPending();
            if (me->closing_) return;
            // The same button returns as the way on: only its caption changes, and a press still
            // runs NoThanksButton.
            if (Text* caption = me->noThanksButtonText_.Get()) caption->SetText(Strings::Get(CONTINUE_KEY));
            me->SetInteractable(me->noThanksButton_, true);
            if (Button* noThanks = me->noThanksButton_.Get()) noThanks->GetGameObject().SetActive(true);
            me->noThanksButtonFade_.Show(kControlFadeDuration, 0.0f, false);
        });
    });
}

void UIComplete::FlyCoins(std::function<void()> onFirstArrived) {
    // A std::function may be copied along with its captures, so the copies share one holder and
    // agree on whether the callback has run.
    auto pending = std::make_shared<std::function<void()>>(std::move(onFirstArrived));
    auto rect = [](const Ref<GameObject>& object) -> RectTransform* {
        GameObject* target = object.Get();
        return target ? target->GetComponent<RectTransform>() : nullptr;
    };
    FloatingCloud::SpawnCurrency(
        CoinsHash(), rect(rewardLabelObject_), rect(coinsPanelScalableObject_), kCoinsFlown, "",
        [pending] {
            if (!*pending) return;
            // Moved out and emptied before the call, so later coins, or a call made from within
            // run, find nothing to do.
            auto run = std::move(*pending);
            *pending = nullptr;
            run();
        },
        {}, coinLayer_.Get());
}

void UIComplete::SetInteractable(const Ref<Button>& button, bool interactable) {
    if (Button* target = button.Get()) target->SetInteractable(interactable);
}

void UIComplete::NoThanksButton() {
    PlayButtonSound();
    // Leaving early costs no reward, as PlayHideAnimation credits whatever is still unpaid. The
    // return to the menu is handed over as HidePage's callback.
    UIController::HidePage<UIComplete>([] { GameController::ReturnToMainMenu(); });
}

void UIComplete::HomeButton() { PlayButtonSound(); }

void UIComplete::KillTweens() {
    TweenExtensions::KillActive(noThanksAppearTween_);
    TweenExtensions::KillActive(countCase_);
    TweenExtensions::KillActive(pushCase_);
    TweenExtensions::KillActive(closeCase_);
}

void UIComplete::OnDestroy() {
    // KillTweens covers the page's four own cases; the six animations are stopped one by one.
    KillTweens();
    backgroundFade_.Kill();
    levelCompleteLabel_.Kill();
    rewardLabel_.Kill();
    coinsPanelScalable_.Kill();
    multiplyRewardButtonFade_.Kill();
    noThanksButtonFade_.Kill();
}

bool UIComplete::HasClickAction(std::string_view action) const { return FindClickAction(kClickActions, action) != nullptr; }

// The Lumora:: prefix is needed: the member of the same name would otherwise hide the free
// function.
bool UIComplete::RunClickAction(std::string_view action) { return Lumora::RunClickAction(*this, kClickActions, action); }

}  // namespace Lumora
