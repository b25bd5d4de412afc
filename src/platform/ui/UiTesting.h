#pragma once

#include "platform/math/Vec2.h"

#include <string_view>

namespace Lumora {

class World;

// Helpers for scene-level tests and the simulator: press UI as a player would, through the
// real event system. Each injects a press and a release and steps the world one frame
// (kUiTestFrameSeconds), so the click has been delivered when it returns.
inline constexpr float kUiTestFrameSeconds = 1.0f / 60.0f;
// Kept apart from the ids back ends and scripted drags use, so a click never ends their press.
inline constexpr int kUiTestPointerId = 1000;

// Clicks at a screen position (pixels, origin bottom-left). False, with a logged reason, when
// the world has no UiSystem or nothing that takes the pointer is there.
bool ClickAt(World& world, Vec2 screenPosition);

// Clicks the centre of the object at `path` ("Canvas/Menu/PlayButton", from a root; inactive
// objects are found too, to say why they cannot be clicked). False, with a logged reason and
// nothing injected, when the object is missing, inactive, hidden (disabled canvas, a canvas
// group at alpha 0, no area on screen, off screen, nothing there takes the pointer) or covered
// by another element.
bool ClickObject(World& world, std::string_view path);

// Whether ClickObject would click the object now; logs nothing and injects nothing.
bool CanClickObject(World& world, std::string_view path);

}  // namespace Lumora
