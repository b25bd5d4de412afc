/*
 * Gives a gradient's colour and opacity at a time, from two key lists that are read independently.
 * Evaluate runs the shared template Sample on each list, with Rgb supplying the arithmetic for
 * colours and plain floats serving for alpha, and joins the results. Register makes the key types
 * and the gradient known to content.
 */
#include "ui/ColorGradient.h"

#include "platform/content/ComponentRegistry.h"

#include <algorithm>

namespace Lumora {
namespace {

// The value at `time` of keys sorted or not, read through `value` and `timeOf`.
template <class Key, class Value, class Get>
Value Sample(const std::vector<Key>& keys, float time, Value fallback, Get get) {
    if (keys.empty()) return fallback;
    // Pointers are sorted instead of keys, so the caller's list keeps its order.
    std::vector<const Key*> sorted;
    sorted.reserve(keys.size());
    for (const Key& key : keys) sorted.push_back(&key);
    // Stable, so keys with equal times keep their listed order. Such a pair makes a hard step: its
    // exact time reads the first key, and later times blend onward from the last.
    std::stable_sort(sorted.begin(), sorted.end(), [](const Key* a, const Key* b) { return a->time < b->time; });
    if (time <= sorted.front()->time) return get(*sorted.front());
    for (size_t i = 1; i < sorted.size(); ++i) {
        const Key& before = *sorted[i - 1];
        const Key& after = *sorted[i];
        // Stops at the first key not earlier than the time: with keys at 0, 0.5 and 1, a time of
        // 0.75 blends the last two with t = 0.5.
        if (time > after.time) continue;
        const float span = after.time - before.time;
        const float t = span > 0.0f ? (time - before.time) / span : 1.0f;
        return get(before) + (get(after) - get(before)) * t;
    }
    // Times past the last key hold its value, as times before the first hold that one's.
    return get(*sorted.back());
}

// Has no alpha, so the alpha in a colour key is ignored and opacity comes from the alpha keys
// alone.
struct Rgb {
    float r, g, b;
    Rgb operator+(const Rgb& o) const { return {r + o.r, g + o.g, b + o.b}; }
    Rgb operator-(const Rgb& o) const { return {r - o.r, g - o.g, b - o.b}; }
    Rgb operator*(float s) const { return {r * s, g * s, b * s}; }
};

}  // namespace

Color ColorGradient::Evaluate(float time) const {
    const Rgb rgb = Sample(colorKeys, time, Rgb{1.0f, 1.0f, 1.0f},
                           [](const GradientColorKey& key) { return Rgb{key.color.r, key.color.g, key.color.b}; });
    const float alpha = Sample(alphaKeys, time, 1.0f, [](const GradientAlphaKey& key) { return key.alpha; });
    return {rgb.r, rgb.g, rgb.b, alpha};
}

void ColorGradient::Register(ComponentRegistry& registry) {
    registry.RegisterStruct<GradientColorKey>("GradientColorKey")
        .Field("color", &GradientColorKey::color)
        .Field("time", &GradientColorKey::time);
    registry.RegisterStruct<GradientAlphaKey>("GradientAlphaKey")
        .Field("alpha", &GradientAlphaKey::alpha)
        .Field("time", &GradientAlphaKey::time);
    registry.RegisterStruct<ColorGradient>("ColorGradient")
        .Field("colorKeys", &ColorGradient::colorKeys)
        .Field("alphaKeys", &ColorGradient::alphaKeys);
}

}  // namespace Lumora
