/*
 * Copies the followed object's position plus an offset onto the text in every LateUpdate, while a
 * separate tween grows it from zero scale. Activate sets the target and starts both; disabling the
 * object drops the target and kills the tween. The two never conflict, as one writes position and
 * the other scale.
 */
#include "game/squad/FollowingTextBehavior.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void FollowingTextBehavior::Describe(FieldBuilder<FollowingTextBehavior>& fields) {
    DescribeBase(fields);
    fields.Field("floatingText", &FollowingTextBehavior::floatingText_)
        .Field("scaleTime", &FollowingTextBehavior::scaleTime_)
        .Field("scaleAnimationCurve", &FollowingTextBehavior::scaleAnimationCurve_);
}

void FollowingTextBehavior::Awake() {
    defaultScale_ = GetTransform().GetLocalScale();
    scaleCurve_ = AnimationCurve(scaleAnimationCurve_);
    // One label, named by either field.
    if (!floatingText_) floatingText_ = textRef_;
    if (!textRef_) textRef_ = floatingText_;
}

void FollowingTextBehavior::Activate(GameObject& followTransform, const Vec3& followOffset) {
    followTransform_ = Ref<GameObject>(&followTransform);
    followOffset_ = followOffset;
    // A second Activate during the pop-in would otherwise leave two tweens writing the same scale.
    TweenExtensions::KillActive(scaleTween_);
    Transform& transform = GetTransform();
    transform.SetLocalScale(Vec3());
    scaleTween_ = Tween::DOScale(transform, defaultScale_, scaleTime_);
    if (!scaleCurve_.IsEmpty()) scaleTween_.SetCurveEasing(scaleCurve_);
    Follow();  // in place from the first frame on
}

void FollowingTextBehavior::LateUpdate() { Follow(); }

void FollowingTextBehavior::Follow() {
    if (GameObject* followed = followTransform_.Get()) {
        // The offset is added in world axes, so the text does not swing round when the followed
        // object turns.
        GetTransform().SetPosition(followed->GetTransform().GetPosition() + followOffset_);
    }
}

// Back in its pool it follows nothing, so a later spawn starts clean.
void FollowingTextBehavior::OnDisable() {
    Unload();
    // The tween does not depend on the target, so Unload alone would leave it running.
    TweenExtensions::KillActive(scaleTween_);
}

void FollowingTextBehavior::OnDestroy() { TweenExtensions::KillActive(scaleTween_); }

}  // namespace Lumora
