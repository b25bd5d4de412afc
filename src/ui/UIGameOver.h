#pragma once

#include "core/tween/TweenCase.h"
#include "core/ui/UIFadeAnimation.h"
#include "core/ui/UIPage.h"
#include "core/ui/UIScaleAnimation.h"
#include "platform/scene/Ref.h"
#include "platform/ui/IClickActionReceiver.h"

namespace Lumora {

class Button;
class GameObject;
template <class T>
class FieldBuilder;

// The page shown when the squad has died in the first stage. The background fades in at once;
// after a 0.24 s lead-in the heading and the continue control scale in, the continue control
// starts to pulse and the page reports itself opened; the no-thanks control follows
// noThanksDelay seconds after the lead-in. Continue asks the host for a reward video and revives
// only when the host reports the reward; no-thanks returns to the menu once the page has closed
// (0.3 s after its hide starts, when the pulse is stopped).
// A layout's buttons can run ContinueButton, ContinueButtonNojil and NoThanksButton as click
// actions.
class UIGameOver : public UIPage, public IClickActionReceiver {
public:
    static constexpr float kLeadIn = 0.24f;
    static constexpr float kFadeDuration = 0.3f;

    // Authored: noThanksDelay (seconds), levelFailed, backgroundFade (objects), continueButton,
    // noThanksButton (Button), noThanksText (the caption's object).
    static void Describe(FieldBuilder<UIGameOver>& fields);

    void Init() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    // Shows the no-thanks control (and its caption) at once, or after delayToShow seconds of
    // scaled time.
    void ShowNoThanksButton(float delayToShow, bool immediately);
    void HideNoThanksButton();

    // Asks for a reward video whose reward revives the squad. Pressed twice before the host
    // answers, two videos are asked for and each reward revives once.
    void ContinueButton();
    // Revives without a video; for a control of the page's layout.
    void ContinueButtonNojil();
    // Hides this page and returns to the menu once it has closed.
    void NoThanksButton();

    float GetNoThanksDelay() const { return noThanksDelay_; }
    // The continue control's running pulse (empty or ended when none runs).
    const TweenCase& GetContinuePingPongCase() const { return continuePingPongCase_; }

    bool HasClickAction(std::string_view action) const override;
    bool RunClickAction(std::string_view action) override;

protected:
    void OnDestroy() override;

private:
    void SetNoThanksActive(bool active);

    float noThanksDelay_ = 1.0f;
    Ref<GameObject> levelFailedObject_;
    Ref<GameObject> backgroundFadeObject_;
    Ref<Button> continueButton_;
    Ref<Button> noThanksButton_;
    Ref<GameObject> noThanksText_;

    UIScaleAnimation levelFailed_;
    UIFadeAnimation backgroundFade_;
    UIScaleAnimation continueButtonScalable_;
    TweenCase continuePingPongCase_;
    TweenCase leadInCase_;
    TweenCase noThanksCase_;
    TweenCase closeCase_;
    bool bound_ = false;
    bool closing_ = false;  // hidden (or hiding): a late scale-in starts no pulse
};

}  // namespace Lumora
