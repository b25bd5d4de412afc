#pragma once

#include "core/floatingtext/FloatingTextBaseBehavior.h"
#include "core/tween/AnimationCurve.h"
#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "platform/math/Vec3.h"

#include <functional>
#include <string>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;

// A floating text that pops in and rises by `offset` over `time` seconds, then goes back to its
// pool. Its text can be rewritten while it flies (enemies sum their damage into it).
//
// Authored: textRef (Text), offset, time, easing (Ease type name), scaleTime, scaleAnimationCurve
// (keys). The pop-in grows to the scale the template has.
class FloatingTextBehavior : public FloatingTextBaseBehavior {
public:
    static void Describe(FieldBuilder<FloatingTextBehavior>& fields);

    void Activate(std::string text, float scaleMultiplier, const Color& color) override;
    // Replaces the text without restarting the flight.
    void SetText(std::string text);
    // Registers `callback` at progress `time` (0..1) of the flight, if the flight is running.
    void AddOnTimeReached(float time, std::function<void()> callback);
    // Kills both tweens.
    void Reset();

    bool IsFlying() const { return moveTween_.IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override { Reset(); }

private:
    Vec3 offset_;
    float time_ = 0.0f;
    Ease::Type easing_ = Ease::Linear;
    float scaleTime_ = 0.0f;
    std::vector<Keyframe> scaleAnimationCurve_;
    AnimationCurve scaleCurve_;
    Vec3 defaultScale_ = Vec3::One();
    TweenCase scaleTween_;
    TweenCase moveTween_;
};

}  // namespace Lumora
