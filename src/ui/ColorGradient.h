#pragma once

#include "platform/math/Color.h"

#include <vector>

namespace Lumora {

class ComponentRegistry;

struct GradientColorKey {
    Color color;
    float time = 0.0f;  // 0..1
};

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;  // 0..1
};

// A colour ramp over 0..1 from colour keys and alpha keys, blended linearly between keys and
// held past the first and last. No keys: white, opaque. Keys are sorted by time when read.
struct ColorGradient {
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;

    Color Evaluate(float time) const;

    // Authored as { "colorKeys": [ { "color": [r,g,b], "time": 0 } ], "alphaKeys": [ ... ] }.
    static void Register(ComponentRegistry& registry);
};

}  // namespace Lumora
