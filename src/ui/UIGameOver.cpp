/*
 * Drives the failed-level page through delayed calls. A show puts the controls back to hidden,
 * fades the background in and schedules a lead-in; that starts the scale-ins and the no-thanks
 * timer and reports the page opened, while the pulse waits for the continue control to finish
 * scaling. A hide sets closing_, fades out and reports the page closed from its own delayed call.
 * Init must come first, because it builds the animations from the authored objects.
 */
#include "ui/UIGameOver.h"

#include "core/audio/AudioController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/UIController.h"
#include "game/flow/GameController.h"
#include "game/flow/IHostAdBridge.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace Lumora {

namespace {

// A layout's action name is matched against these strings, so renaming an entry cuts off the
// layouts that still use the old name.
constexpr NamedClickAction<UIGameOver> kClickActions[] = {
    {"ContinueButton", &UIGameOver::ContinueButton},
    {"ContinueButtonNojil", &UIGameOver::ContinueButtonNojil},
    {"NoThanksButton", &UIGameOver::NoThanksButton},
};

constexpr float kHeadingScale = 1.1f;
constexpr float kContinueScale = 1.05f;
constexpr float kScaleDuration = 0.5f;
constexpr float kPulseSwing = 0.9f;

void PlayButtonSound() { AudioController::PlaySound(AudioController::GetAudioClips().buttonSound); }

}  // namespace

void UIGameOver::Describe(FieldBuilder<UIGameOver>& fields) {
    fields.Field("noThanksDelay", &UIGameOver::noThanksDelay_)
        .Field("levelFailed", &UIGameOver::levelFailedObject_)
        .Field("backgroundFade", &UIGameOver::backgroundFadeObject_)
        .Field("continueButton", &UIGameOver::continueButton_)
        .Field("noThanksButton", &UIGameOver::noThanksButton_)
        .Field("noThanksText", &UIGameOver::noThanksText_);
}

void UIGameOver::Init() {
    // Listeners add up, so a second pass would make one press run its handler twice.
    if (bound_) return;
    bound_ = true;
    const std::string where = "[UIGameOver]: \"" + GetGameObject().GetPath() + "\" has no ";
    // Missing elements are logged once here; their animations then only run their callbacks.
    if (GameObject* heading = levelFailedObject_.Get()) {
        levelFailed_ = UIScaleAnimation(*heading);
    } else {
        Log::Error(where + "level-failed heading assigned");
    }
    if (GameObject* background = backgroundFadeObject_.Get()) {
        backgroundFade_ = UIFadeAnimation(*background);
    } else {
        Log::Error(where + "background assigned");
    }
    // A handle, not `this`: the buttons may outlive the page.
    const Ref<UIGameOver> page(this);
    if (Button* button = continueButton_.Get()) {
        continueButtonScalable_ = UIScaleAnimation(*button);
        button->onClick.AddListener([page] {
            if (UIGameOver* self = page.Get()) self->ContinueButton();
        });
    } else {
        Log::Error(where + "continue button assigned");
    }
    if (Button* button = noThanksButton_.Get()) {
        button->onClick.AddListener([page] {
            if (UIGameOver* self = page.Get()) self->NoThanksButton();
        });
    } else {
        Log::Error(where + "no-thanks button assigned");
    }
}

void UIGameOver::PlayShowAnimation() {
    // Cleared before the lead-in is scheduled; left true by an earlier hide, it would keep the
    // pulse from starting in this showing.
    closing_ = false;
    levelFailed_.Hide(kHeadingScale, kScaleDuration, 0.0f, true);
    continueButtonScalable_.Hide(kHeadingScale, kScaleDuration, 0.0f, true);
    HideNoThanksButton();
    backgroundFade_.Show(kFadeDuration, 0.0f, false);
    // Not cancelled by a hide: the lead-in always runs and reports the page opened.
    leadInCase_ = Tween::DelayedCall(kLeadIn, [page = Ref<UIGameOver>(this)] {
        UIGameOver* self = page.Get();
        if (!self) return;
        self->levelFailed_.Show(kHeadingScale, kScaleDuration, 0.0f, false);
        // With the default delay of 1 s the control appears about 1.24 s after the show begins:
        // the 0.24 s lead-in, then the delay.
        self->ShowNoThanksButton(self->noThanksDelay_, false);
        // The pulse starts once the control has scaled in: started at once, it would take the
        // scale over from 0 and the control would pop in at full size.
        TweenExtensions::KillActive(self->continuePingPongCase_);
        self->continueButtonScalable_.Show(kContinueScale, kScaleDuration, 0.0f, false, [page] {
            UIGameOver* me = page.Get();
            // A hide can begin during the 0.5 s scale-in; without this check the pulse would start
            // on a page that is already closing.
            if (!me || me->closing_) return;
            TweenExtensions::KillActive(me->continuePingPongCase_);
            if (Button* button = me->continueButton_.Get()) {
                me->continuePingPongCase_ = Tween::DOPingPongScale(button->GetTransform(), 1.0f, kContinueScale, kPulseSwing,
                                                                   Ease::QuadIn, Ease::QuadOut, 0.0f, /*unscaledTime=*/true);
            }
        });
        UIController::OnPageOpened(*self);
    });
}

void UIGameOver::PlayHideAnimation() {
    closing_ = true;
    backgroundFade_.Hide(kFadeDuration, 0.0f, false);
    // Waits as long as the fade takes, so the page counts as closed only when the background has
    // gone; a running pulse goes on until then.
    closeCase_ = Tween::DelayedCall(kFadeDuration, [page = Ref<UIGameOver>(this)] {
        UIGameOver* self = page.Get();
        if (!self) return;
        TweenExtensions::KillActive(self->continuePingPongCase_);
        UIController::OnPageClosed(*self);
    });
}

void UIGameOver::ShowNoThanksButton(float delayToShow, bool immediately) {
    // Dropping a pending timer first leaves at most one, so an earlier, shorter delay cannot show
    // the control ahead of the new one.
    TweenExtensions::KillActive(noThanksCase_);
    if (immediately) {
        SetNoThanksActive(true);
        return;
    }
    noThanksCase_ = Tween::DelayedCall(delayToShow, [page = Ref<UIGameOver>(this)] {
        if (UIGameOver* self = page.Get()) self->SetNoThanksActive(true);
    });
}

void UIGameOver::HideNoThanksButton() {
    // A timer still pending from ShowNoThanksButton would otherwise bring the control back after
    // it was hidden.
    TweenExtensions::KillActive(noThanksCase_);
    SetNoThanksActive(false);
}

void UIGameOver::SetNoThanksActive(bool active) {
    if (Button* button = noThanksButton_.Get()) button->GetGameObject().SetActive(active);
    if (GameObject* caption = noThanksText_.Get()) caption->SetActive(active);
}

void UIGameOver::ContinueButton() {
    PlayButtonSound();
    IHostAdBridge* ads = IHostAdBridge::Ins(GetWorld());
    // Without a host bridge the press plays its sound and does nothing else: no video, no revive.
    if (!ads) return;
    // Set before the video is requested, so a host that answers during the call already finds it.
    // It captures nothing and so does not depend on this page still existing.
    ads->rewardCallback = [] { GameController::OnRevive(); };
    ads->ShowRewardVideoAd();
}

void UIGameOver::ContinueButtonNojil() {
    PlayButtonSound();
    GameController::OnRevive();
}

void UIGameOver::NoThanksButton() {
    PlayButtonSound();
    UIController::HidePage<UIGameOver>([] { GameController::ReturnToMainMenu(); });
}

void UIGameOver::OnDestroy() {
    levelFailed_.Kill();
    backgroundFade_.Kill();
    continueButtonScalable_.Kill();
    TweenExtensions::KillActive(continuePingPongCase_);
    TweenExtensions::KillActive(leadInCase_);
    TweenExtensions::KillActive(noThanksCase_);
    TweenExtensions::KillActive(closeCase_);
}

bool UIGameOver::HasClickAction(std::string_view action) const { return FindClickAction(kClickActions, action) != nullptr; }

// The qualified name reaches the free helper; unqualified, the lookup would stop at this member
// function of the same name.
bool UIGameOver::RunClickAction(std::string_view action) { return Lumora::RunClickAction(*this, kClickActions, action); }

}  // namespace Lumora
