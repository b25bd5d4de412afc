#pragma once

#include "core/floatingtext/FloatingTextBaseBehavior.h"
#include "core/tween/AnimationCurve.h"
#include "core/tween/TweenCase.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Lumora {

class GameObject;
template <class T>
class FieldBuilder;

// A floating text that stands over a scene object and moves with it: after the controller has
// spawned it (which sets its text), Activate(followed, offset) pops it in over `scaleTime` and,
// every frame after the others have moved, puts it at the followed object's position + offset.
// It never goes back to its pool by itself: its owner deactivates it. Unload stops the
// following, and so does the followed object's destruction; the text then stays where it is.
//
// Authored: floatingText (Text; textRef is used when it is not given, and the other way round),
// scaleTime, scaleAnimationCurve (keys). The pop-in grows to the scale the template has.
class FollowingTextBehavior : public FloatingTextBaseBehavior {
public:
    static void Describe(FieldBuilder<FollowingTextBehavior>& fields);

    using FloatingTextBaseBehavior::Activate;
    void Activate(GameObject& followTransform, const Vec3& followOffset);
    void Unload() { followTransform_.Reset(); }

    GameObject* GetFollowTransform() const { return followTransform_.Get(); }
    const Vec3& GetFollowOffset() const { return followOffset_; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Follow();

    Ref<Text> floatingText_;
    float scaleTime_ = 0.0f;
    std::vector<Keyframe> scaleAnimationCurve_;
    AnimationCurve scaleCurve_;
    Vec3 defaultScale_ = Vec3::One();
    Ref<GameObject> followTransform_;
    Vec3 followOffset_;
    TweenCase scaleTween_;
};

}  // namespace Lumora
