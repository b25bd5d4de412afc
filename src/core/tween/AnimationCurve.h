#pragma once

#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;

// One key of an authored curve. Tangents are slopes (value per unit of time); an infinite
// tangent holds the key's value up to the next key (a step).
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    // Its authored fields, by these names.
    static void Describe(FieldBuilder<Keyframe>& fields);
};

// How the value runs between two keys.
enum class CurveInterpolation { Linear, Hermite };

// An authored curve of keyframes, used as an easing shape (time and value usually in [0, 1]).
// Keys are kept sorted by time. Before the first key and after the last the curve holds the end
// values; an empty curve reads 0.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation interpolation = CurveInterpolation::Hermite);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& GetKeys() const { return keys_; }
    bool IsEmpty() const { return keys_.empty(); }
    CurveInterpolation GetInterpolation() const { return interpolation_; }

    // A straight line from (0, 0) to (1, 1).
    static AnimationCurve Linear();

private:
    std::vector<Keyframe> keys_;
    CurveInterpolation interpolation_ = CurveInterpolation::Hermite;
};

}  // namespace Lumora
