#pragma once

#include "core/tween/TweenCase.h"
#include "core/ui/UIFadeAnimation.h"
#include "core/ui/UIPage.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class Button;
class GameObject;
template <class T>
class FieldBuilder;

// The page shown when the squad has died in the first stage. For now: the background fade, the
// timing of the page (opened after a 0.24 s lead-in, closed 0.3 s after the hide starts) and the
// no-thanks control that returns to the menu. The heading, the continue control with its reward
// video and the delayed no-thanks come with the page's content.
class UIGameOver : public UIPage {
public:
    static constexpr float kLeadIn = 0.24f;
    static constexpr float kFadeDuration = 0.3f;

    static void Describe(FieldBuilder<UIGameOver>& fields);

    void Init() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    // Hides this page and returns to the menu once it has closed.
    void NoThanksButton();
    // Revives without a video; for a control of the page's layout.
    void ContinueButtonNojil();

protected:
    void OnDestroy() override;

private:
    Ref<GameObject> background_;
    Ref<Button> noThanksButton_;
    UIFadeAnimation backgroundFade_;
    TweenCase leadInCase_;
    TweenCase closeCase_;
    bool bound_ = false;
};

}  // namespace Lumora
