/*
 * Runs two tweens side by side on one transform: a scale pop-in and a move through world space.
 * The move alone decides when the text is done; its completion deactivates the object and then
 * raises the complete event. Awake must run before Activate, since it stores the scale and builds
 * the curve that the pop-in uses.
 */
#include "game/squad/FloatingTextBehavior.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

namespace Lumora {

void FloatingTextBehavior::Describe(FieldBuilder<FloatingTextBehavior>& fields) {
    DescribeBase(fields);
    fields.Field("offset", &FloatingTextBehavior::offset_)
        .Field("time", &FloatingTextBehavior::time_)
        .Field("easing", &FloatingTextBehavior::easing_)
        .Field("scaleTime", &FloatingTextBehavior::scaleTime_)
        .Field("scaleAnimationCurve", &FloatingTextBehavior::scaleAnimationCurve_);
}

void FloatingTextBehavior::Awake() {
    defaultScale_ = GetTransform().GetLocalScale();
    scaleCurve_ = AnimationCurve(scaleAnimationCurve_);
}

void FloatingTextBehavior::Activate(std::string text, float scaleMultiplier, const Color& color) {
    // A reused text may still have tweens from its last flight; an old move left running would
    // deactivate it in the middle of the new one.
    Reset();
    SetLabel(std::move(text), color);
    Transform& transform = GetTransform();
    transform.SetLocalScale(Vec3());
    scaleTween_ = Tween::DOScale(transform, defaultScale_ * scaleMultiplier, scaleTime_);
    if (!scaleCurve_.IsEmpty()) scaleTween_.SetCurveEasing(scaleCurve_);
    Ref<FloatingTextBehavior> self(this);
    // The end point is fixed here, so the object must already be in place: from y = 2 with an
    // offset of (0, 1, 0) it ends at y = 3.
    moveTween_ = Tween::DOMove(transform, transform.GetPosition() + offset_, time_).SetEasing(easing_).OnComplete([self] {
        FloatingTextBehavior* text = self.Get();
        if (!text) return;
        text->GetGameObject().SetActive(false);
        text->InvokeCompleteEvent();
    });
}

void FloatingTextBehavior::SetText(std::string text) {
    if (Text* label = GetTextRef()) label->SetText(std::move(text));
}

void FloatingTextBehavior::AddOnTimeReached(float time, std::function<void()> callback) {
    if (TweenExtensions::ExistsAndActive(moveTween_)) moveTween_.OnTimeReached(time, std::move(callback));
}

void FloatingTextBehavior::Reset() {
    TweenExtensions::KillActive(scaleTween_);
    TweenExtensions::KillActive(moveTween_);
}

}  // namespace Lumora
