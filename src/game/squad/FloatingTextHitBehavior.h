#pragma once

#include "core/floatingtext/FloatingTextBaseBehavior.h"
#include "core/tween/Ease.h"
#include "core/tween/TweenCase.h"
#include "platform/math/Vec3.h"

#include <string>

namespace Lumora {

template <class T>
class FieldBuilder;

// A floating text that appears enlarged and leaning 18 degrees to a random side, then, after
// `delay` seconds, straightens to (70, 0, 0) over `time` while shrinking to the template's scale
// over `scaleTime`; `disableDelay` seconds after it has straightened it goes back to its pool.
//
// Authored: floatingText (Text; textRef is used when it is not given, and the other way round),
// delay, disableDelay, startScale, time, easing, scaleTime, scaleEasing (Ease type names). All
// on scaled time.
class FloatingTextHitBehavior : public FloatingTextBaseBehavior {
public:
    static constexpr float kTilt = 70.0f;   // degrees about X: the text faces the camera
    static constexpr float kLean = 18.0f;  // degrees about Z, to the left or the right

    static void Describe(FieldBuilder<FloatingTextHitBehavior>& fields);

    void Activate(std::string text, float scaleMultiplier, const Color& color) override;
    // Kills the running steps; the text stays where it is.
    void Reset();

    bool IsAnimating() const;

protected:
    void Awake() override;
    void OnDestroy() override { Reset(); }

private:
    void Straighten();
    void Finish();

    Ref<Text> floatingText_;
    float delay_ = 0.0f;
    float disableDelay_ = 0.0f;
    float startScale_ = 1.0f;
    float time_ = 0.0f;
    Ease::Type easing_ = Ease::Linear;
    float scaleTime_ = 0.0f;
    Ease::Type scaleEasing_ = Ease::Linear;
    Vec3 defaultScale_ = Vec3::One();

    TweenCase delayCase_;
    TweenCase rotateCase_;
    TweenCase scaleCase_;
    TweenCase disableCase_;
};

}  // namespace Lumora
