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

// The page shown when a level is completed. For now: the background fade, its own displayed
// guard (it does not report itself opened), the close 0.25 s after the hide starts, and the
// no-thanks control that returns to the menu. The reward, its coin flight, the multiply control
// and the delayed no-thanks come with the page's content.
class UIComplete : public UIPage {
public:
    static constexpr float kShowFadeDuration = 0.3f;
    static constexpr float kHideDuration = 0.25f;

    static void Describe(FieldBuilder<UIComplete>& fields);

    void Init() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    // Hides this page and returns to the menu (with the next level) once it has closed.
    void NoThanksButton();

protected:
    void OnDestroy() override;

private:
    Ref<GameObject> background_;
    Ref<Button> noThanksButton_;
    UIFadeAnimation backgroundFade_;
    TweenCase closeCase_;
    bool bound_ = false;
};

}  // namespace Lumora
