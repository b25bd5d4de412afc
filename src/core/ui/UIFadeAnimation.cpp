/*
 * Drives a canvas group's alpha with one tween at a time. Both directions funnel into Play, which
 * checks the group, stops the earlier tween, and then either writes the final alpha at once or
 * starts a tween whose handle is kept for the next call or Kill.
 */
#include "core/ui/UIFadeAnimation.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Lumora {
namespace {

CanvasGroup* GroupOf(GameObject& object) {
    if (CanvasGroup* group = object.GetComponent<CanvasGroup>()) return group;
    return &object.AddComponent<CanvasGroup>();
}

}  // namespace

UIFadeAnimation::UIFadeAnimation(GameObject& object) : fadeCanvasGroup_(GroupOf(object)) {}
UIFadeAnimation::UIFadeAnimation(const Component& component) : fadeCanvasGroup_(GroupOf(component.GetGameObject())) {}

void UIFadeAnimation::Show(float duration, float delay, bool immediately, std::function<void()> onCompleted) {
    Play(true, duration, delay, immediately, std::move(onCompleted));
}

void UIFadeAnimation::Hide(float duration, float delay, bool immediately, std::function<void()> onCompleted) {
    Play(false, duration, delay, immediately, std::move(onCompleted));
}

void UIFadeAnimation::Kill() { TweenExtensions::KillActive(fadeTweenCase_); }

void UIFadeAnimation::Play(bool show, float duration, float delay, bool immediately,
                           std::function<void()> onCompleted) {
    CanvasGroup* group = fadeCanvasGroup_.Get();
    if (!group) {
        Log::Error(
            "CanvasGroup value cannot be null. Please ensure it is assigned in the Inspector or passed through the "
            "constructor.");
        if (onCompleted) onCompleted();
        return;
    }
    // Stopped before any alpha is written, or the earlier tween could go on changing the value set
    // below.
    TweenExtensions::KillActive(fadeTweenCase_);
    const float end = show ? 1.0f : 0.0f;
    if (immediately) {
        group->SetAlpha(end);
        if (onCompleted) onCompleted();
        return;
    }
    // The fade starts at the opposite end, whatever the alpha is now: a show has end 1 and starts
    // at 1 - 1 = 0, so interrupting a hide at 0.5 jumps to 0 first.
    group->SetAlpha(1.0f - end);
    fadeTweenCase_ = Tween::DOFade(*group, end, duration, delay, true);
    if (!onCompleted) return;
    // Without an active tween to carry the callback it runs here, so the caller still gets its
    // answer.
    if (fadeTweenCase_.IsActive()) {
        fadeTweenCase_.OnComplete(std::move(onCompleted));
    } else {
        onCompleted();
    }
}

}  // namespace Lumora
