#pragma once

namespace Lumora {

// A single buzz: how long and how strong. Intensity runs from 0 (the weakest the device can
// do, still felt) to 1.
struct HapticData {
    float duration = 0.0f;   // seconds
    float intensity = 0.0f;  // 0..1
};

}  // namespace Lumora
