#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace Lumora {

class Engine;

// Tells the engine the window's framebuffer size and safe area (UI layout, camera aspect). A size
// that is not positive (a minimised window) changes nothing.
void ApplyWindowScreen(Engine& engine, Vec2 framebufferSize, Rect safeArea);

}  // namespace Lumora
