#pragma once

#include "core/tween/TweenCase.h"
#include "platform/scene/Ref.h"

#include <functional>

namespace Lumora {

class Component;
class GameObject;
class Transform;

// Scales one UI element in and out, kept by a page as a plain member. A show grows the element
// from 0 past scaleMultiplier (first 64% of the duration, CubicOut) and settles it at 1 (CubicIn);
// a hide swells it from its current scale to scaleMultiplier (36%, CubicOut) and shrinks it to 0
// (CubicIn). Scaled time, per-frame tick. Only the last tween is kept: a new show or hide kills it.
// onCompleted runs when the animation ends, at once when immediately, and at once (after the
// logged error) when the element is missing, so that page sequences never stall.
class UIScaleAnimation {
public:
    UIScaleAnimation() = default;
    explicit UIScaleAnimation(GameObject& object);
    explicit UIScaleAnimation(Transform& transform);
    explicit UIScaleAnimation(const Component& component);

    // Null once the element is destroyed (or when none was given).
    Transform* GetTransform() const;
    const TweenCase& GetTweenCase() const { return scaleTweenCase_; }

    void Show(float scaleMultiplier, float duration, float delay, bool immediately,
              std::function<void()> onCompleted = {});
    void Hide(float scaleMultiplier, float duration, float delay, bool immediately,
              std::function<void()> onCompleted = {});
    // Stops the running tween where it stands (pages call it when they are destroyed).
    void Kill();

private:
    void Play(bool show, float scaleMultiplier, float duration, float delay, bool immediately,
              std::function<void()> onCompleted);

    Ref<GameObject> object_;
    TweenCase scaleTweenCase_;
};

}  // namespace Lumora
