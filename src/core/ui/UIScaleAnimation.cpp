/*
 * Animates an object's local scale in two pushes, held as one tween. Every constructor reduces its
 * argument to the game object, from which the transform is fetched again on each use. Play serves
 * both directions: it checks the transform, stops the earlier tween, then sets the final scale or
 * starts the push and hands it the callback.
 */
#include "core/ui/UIScaleAnimation.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

UIScaleAnimation::UIScaleAnimation(GameObject& object) : object_(object) {}
UIScaleAnimation::UIScaleAnimation(Transform& transform) : object_(transform.GetGameObject()) {}
UIScaleAnimation::UIScaleAnimation(const Component& component) : object_(component.GetGameObject()) {}

Transform* UIScaleAnimation::GetTransform() const {
    // Resolved through the handle each time, so no transform pointer is kept that could outlive
    // its object.
    GameObject* object = object_.Get();
    return object ? &object->GetTransform() : nullptr;
}

void UIScaleAnimation::Show(float scaleMultiplier, float duration, float delay, bool immediately,
                            std::function<void()> onCompleted) {
    Play(true, scaleMultiplier, duration, delay, immediately, std::move(onCompleted));
}

void UIScaleAnimation::Hide(float scaleMultiplier, float duration, float delay, bool immediately,
                            std::function<void()> onCompleted) {
    Play(false, scaleMultiplier, duration, delay, immediately, std::move(onCompleted));
}

void UIScaleAnimation::Kill() { TweenExtensions::KillActive(scaleTweenCase_); }

void UIScaleAnimation::Play(bool show, float scaleMultiplier, float duration, float delay, bool immediately,
                            std::function<void()> onCompleted) {
    Transform* transform = GetTransform();
    if (!transform) {
        Log::Error(
            "Transform value cannot be null. Please ensure it is assigned in the Inspector or passed through the "
            "constructor.");
        if (onCompleted) onCompleted();
        return;
    }
    // Comes before the immediate branch too, so that an earlier tween cannot move the scale away
    // from the final value.
    TweenExtensions::KillActive(scaleTweenCase_);
    const float end = show ? 1.0f : 0.0f;
    if (immediately) {
        transform->SetLocalScale(Vec3(end, end, end));
        if (onCompleted) onCompleted();
        return;
    }
    // Only a show resets the scale; a hide starts from the current one, so hiding a half-grown
    // element does not make it jump.
    if (show) transform->SetLocalScale(Vec3(0.0f, 0.0f, 0.0f));
    // The longer part is the one that covers the distance to or from 0. With a duration of 0.5, a
    // show takes 0.32 then 0.18, and a hide 0.18 then 0.32.
    const float firstTime = (show ? 0.64f : 0.36f) * duration;
    const float secondTime = (show ? 0.36f : 0.64f) * duration;
    scaleTweenCase_ = Tween::DOPushScale(*transform, scaleMultiplier, end, firstTime, secondTime, Ease::CubicOut,
                                         Ease::CubicIn, delay);
    if (!onCompleted) return;
    if (scaleTweenCase_.IsActive()) {
        scaleTweenCase_.OnComplete(std::move(onCompleted));
    } else {
        onCompleted();  // nothing to wait for (the tween could not start)
    }
}

}  // namespace Lumora
