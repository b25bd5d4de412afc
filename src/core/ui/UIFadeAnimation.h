#pragma once

#include "core/tween/TweenCase.h"
#include "platform/scene/Ref.h"

#include <functional>

namespace Lumora {

class CanvasGroup;
class Component;
class GameObject;

// Fades one UI element in and out through the canvas group on its object (added at construction
// when the object has none), kept by a page as a plain member. A show runs the alpha from 0 to 1,
// a hide from 1 to 0, over the duration after the delay, on unscaled time (fades go on while the
// game is paused), per-frame tick. Only the last tween is kept. onCompleted runs when the fade
// ends, at once when immediately, and at once (after the logged error) without a canvas group.
class UIFadeAnimation {
public:
    UIFadeAnimation() = default;
    explicit UIFadeAnimation(GameObject& object);
    explicit UIFadeAnimation(const Component& component);

    CanvasGroup* GetCanvasGroup() const { return fadeCanvasGroup_.Get(); }
    const TweenCase& GetTweenCase() const { return fadeTweenCase_; }

    void Show(float duration, float delay, bool immediately, std::function<void()> onCompleted = {});
    void Hide(float duration, float delay, bool immediately, std::function<void()> onCompleted = {});
    void Kill();

private:
    void Play(bool show, float duration, float delay, bool immediately, std::function<void()> onCompleted);

    Ref<CanvasGroup> fadeCanvasGroup_;
    TweenCase fadeTweenCase_;
};

}  // namespace Lumora
