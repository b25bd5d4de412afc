#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace Lumora {

template <class T>
class FieldBuilder;
// Scales a root canvas from a reference resolution: the canvas is laid out in reference units
// and scaleFactor screen pixels make one unit. matchWidthOrHeight 0 fits the width, 1 fits the
// height; between them the two scales are blended logarithmically.
class CanvasScaler : public Component {
public:
    CanvasScaler() : Component(kNoTicks) {}  // data only: no per-step hooks
    // Its authored fields, for templates (see RegisterUiComponents).
    static void Describe(FieldBuilder<CanvasScaler>& fields);

    static constexpr Vec2 kDefaultReferenceResolution{1080.0f, 1920.0f};

    Vec2 GetReferenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vec2 resolution);
    float GetMatchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float match) { matchWidthOrHeight_ = match; }

    float ComputeScaleFactor(Vec2 screenSize) const;
    // scale = 2 ^ lerp(log2(w / refW), log2(h / refH), match), match clamped to [0, 1]; 1 when a
    // size is not positive.
    static float ScaleFactorFor(Vec2 screenSize, Vec2 referenceResolution, float match);

protected:
    void Awake() override;

private:
    Vec2 referenceResolution_ = kDefaultReferenceResolution;
    float matchWidthOrHeight_ = 0.0f;
};

}  // namespace Lumora
