#include "ui/UIComplete.h"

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

void UIComplete::Describe(FieldBuilder<UIComplete>& fields) {
    fields.Field("background", &UIComplete::background_).Field("noThanksButton", &UIComplete::noThanksButton_);
}

void UIComplete::Init() {
    if (bound_) return;
    bound_ = true;
    if (GameObject* background = background_.Get()) backgroundFade_ = UIFadeAnimation(*background);
    if (Button* noThanks = noThanksButton_.Get()) {
        noThanks->onClick.AddListener([page = Ref<UIComplete>(this)] {
            if (UIComplete* self = page.Get()) self->NoThanksButton();
        });
    } else {
        Log::Error("[UIComplete]: \"" + GetGameObject().GetPath() + "\" has no no-thanks button assigned");
    }
}

void UIComplete::PlayShowAnimation() {
    if (IsPageDisplayed()) return;
    SetPageDisplayed(true);
    EnableCanvas();
    backgroundFade_.Show(kShowFadeDuration, 0.0f, false);
}

void UIComplete::PlayHideAnimation() {
    if (!IsPageDisplayed()) return;
    backgroundFade_.Hide(kHideDuration, 0.0f, false);
    closeCase_ = Tween::DelayedCall(kHideDuration, [page = Ref<UIComplete>(this)] {
        UIComplete* self = page.Get();
        if (!self) return;
        self->DisableCanvas();
        self->SetPageDisplayed(false);
        UIController::OnPageClosed(*self);
    });
}

void UIComplete::NoThanksButton() {
    AudioController::PlaySound(AudioController::GetAudioClips().buttonSound);
    UIController::HidePage<UIComplete>([] { GameController::ReturnToMainMenu(); });
}

void UIComplete::OnDestroy() {
    backgroundFade_.Kill();
    TweenExtensions::KillActive(closeCase_);
}

}  // namespace Lumora
