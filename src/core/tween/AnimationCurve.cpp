/*
 * Builds keyframe curves and reads their value at a given time. The constructor puts the keys in
 * time order once, and Evaluate relies on that order to find the surrounding pair by binary
 * search. It then blends the pair along a straight line or a cubic Hermite.
 */
#include "core/tween/AnimationCurve.h"

#include "platform/content/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace Lumora {

void Keyframe::Describe(FieldBuilder<Keyframe>& fields) {
    fields.Field("time", &Keyframe::time)
        .Field("value", &Keyframe::value)
        .Field("inTangent", &Keyframe::inTangent)
        .Field("outTangent", &Keyframe::outTangent);
}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation)
    : keys_(std::move(keys)), interpolation_(interpolation) {
    // A NaN time would break the ordering (and every lookup after it): such keys are dropped.
    std::erase_if(keys_, [](const Keyframe& k) { return std::isnan(k.time); });
    // Stable, so keys sharing a time keep their authored order: between other keys, such a pair
    // makes a jump from the first value to the last.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear() {
    return AnimationCurve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}, CurveInterpolation::Linear);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // A NaN compares false with every key, so the search below would return end() and the segment
    // would read past the keys.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // First key strictly after `time`; the segment is [next - 1, next].
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;
    if (span <= 0.0f) return b.value;
    const float s = (time - a.time) / span;

    if (interpolation_ == CurveInterpolation::Linear) return a.value + (b.value - a.value) * s;

    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor span. Keys
    // (0, 0) and (2, 4) with flat tangents give 2 at time 1; an outTangent of 2 on the first adds
    // 0.125 * 2 * 2, giving 2.5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace Lumora
