#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace Lumora {

// The display the UI is laid out for. Screen pixels have their origin at the bottom-left
// corner and y grows upwards, like Rect; back ends whose windows count y downwards flip it
// before they hand positions to the UI system.
struct Screen {
    Vec2 size{1080.0f, 1920.0f};            // pixels; the headless default is a portrait phone
    Rect safeArea{0.0f, 0.0f, 1080.0f, 1920.0f};  // pixels, the part no notch or bar covers
    float dpi = 0.0f;                       // 0 when the device does not tell

    // Width over height, as a camera sees it (0.5625 for 9:16).
    float Aspect() const { return size.y > 0.0f ? size.x / size.y : 0.0f; }
};

}  // namespace Lumora
