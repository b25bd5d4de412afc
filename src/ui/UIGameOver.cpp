#include "ui/UIGameOver.h"

#include "core/audio/AudioController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/UIController.h"
#include "game/flow/GameController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace Lumora {

void UIGameOver::Describe(FieldBuilder<UIGameOver>& fields) {
    fields.Field("background", &UIGameOver::background_).Field("noThanksButton", &UIGameOver::noThanksButton_);
}

void UIGameOver::Init() {
    if (bound_) return;
    bound_ = true;
    if (GameObject* background = background_.Get()) backgroundFade_ = UIFadeAnimation(*background);
    if (Button* noThanks = noThanksButton_.Get()) {
        noThanks->onClick.AddListener([page = Ref<UIGameOver>(this)] {
            if (UIGameOver* self = page.Get()) self->NoThanksButton();
        });
    } else {
        Log::Error("[UIGameOver]: \"" + GetGameObject().GetPath() + "\" has no no-thanks button assigned");
    }
}

void UIGameOver::PlayShowAnimation() {
    backgroundFade_.Show(kFadeDuration, 0.0f, false);
    // Not cancelled by a hide: the lead-in always reports the page opened.
    leadInCase_ = Tween::DelayedCall(kLeadIn, [page = Ref<UIGameOver>(this)] {
        if (UIGameOver* self = page.Get()) UIController::OnPageOpened(*self);
    });
}

void UIGameOver::PlayHideAnimation() {
    backgroundFade_.Hide(kFadeDuration, 0.0f, false);
    closeCase_ = Tween::DelayedCall(kFadeDuration, [page = Ref<UIGameOver>(this)] {
        if (UIGameOver* self = page.Get()) UIController::OnPageClosed(*self);
    });
}

void UIGameOver::NoThanksButton() {
    AudioController::PlaySound(AudioController::GetAudioClips().buttonSound);
    UIController::HidePage<UIGameOver>([] { GameController::ReturnToMainMenu(); });
}

void UIGameOver::ContinueButtonNojil() {
    AudioController::PlaySound(AudioController::GetAudioClips().buttonSound);
    GameController::OnRevive();
}

void UIGameOver::OnDestroy() {
    backgroundFade_.Kill();
    TweenExtensions::KillActive(leadInCase_);
    TweenExtensions::KillActive(closeCase_);
}

}  // namespace Lumora
