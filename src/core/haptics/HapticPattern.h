#pragma once

#include <string>
#include <vector>

namespace Lumora {

// One step of a pattern.
struct HapticEvent {
    float intensity = 0.0f;  // 0..1
    float sharpness = 0.0f;  // kept for back ends that can shape the effect; the vibrator ignores it
    float startTime = 0.0f;  // seconds from the start of the pattern
    float duration = 0.0f;   // seconds
};

// A named sequence of buzzes, events in time order. Registered once, then played by its id.
struct HapticPattern {
    std::string id;
    std::vector<HapticEvent> pattern;
};

}  // namespace Lumora
