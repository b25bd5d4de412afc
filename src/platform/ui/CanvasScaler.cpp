/*
 * Derives a canvas scale by comparing the screen with a reference resolution, blending the width
 * and height ratios. The setter and Awake both replace or refuse a reference that is not positive,
 * and the static ScaleFactorFor checks its arguments again because callers can pass it sizes
 * directly.
 */
#include "platform/ui/CanvasScaler.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace Lumora {

void CanvasScaler::SetReferenceResolution(Vec2 resolution) {
    if (resolution.x <= 0.0f || resolution.y <= 0.0f) {
        Log::Error("[UI] CanvasScaler on \"" + GetGameObject().GetPath() +
                   "\": reference resolution must be positive; keeping " +
                   std::to_string(static_cast<int>(referenceResolution_.x)) + "x" +
                   std::to_string(static_cast<int>(referenceResolution_.y)));
        return;
    }
    referenceResolution_ = resolution;
}

void CanvasScaler::Awake() {
    // Authored values arrive without the setter's check.
    if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) {
        Log::Error("[UI] CanvasScaler on \"" + GetGameObject().GetPath() +
                   "\": reference resolution must be positive; using 1080x1920");
        // The setter can keep its previous value, but here the bad value is already in the field,
        // so the default takes its place.
        referenceResolution_ = kDefaultReferenceResolution;
    }
}

float CanvasScaler::ComputeScaleFactor(Vec2 screenSize) const {
    return ScaleFactorFor(screenSize, referenceResolution_, matchWidthOrHeight_);
}

float CanvasScaler::ScaleFactorFor(Vec2 screenSize, Vec2 referenceResolution, float match) {
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || referenceResolution.x <= 0.0f ||
        referenceResolution.y <= 0.0f) {
        // A zero or negative size has no usable ratio or logarithm, so the scale stays neutral.
        return 1.0f;
    }
    const float t = std::clamp(match, 0.0f, 1.0f);
    const float logWidth = std::log2(screenSize.x / referenceResolution.x);
    const float logHeight = std::log2(screenSize.y / referenceResolution.y);
    // Blending logarithms makes doubling one side and halving the other cancel out at match 0.5.
    // For 2160x1920 against 1080x1920 the ratios are 2 and 1, the logarithms 1 and 0, and match
    // 0.5 gives about 1.41. Match 0 uses the width alone, 1 the height alone.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

}  // namespace Lumora
