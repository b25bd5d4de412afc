/*
 * Passes one Screen value on twice, whole to the UI and as an aspect ratio to the camera, so that
 * layout and picture agree.
 */
#include "WindowScreen.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

namespace Lumora {

void ApplyWindowScreen(Engine& engine, Vec2 framebufferSize, Rect safeArea) {
    if (framebufferSize.x < 1.0f || framebufferSize.y < 1.0f) return;
    Engine::CurrentScope scope(engine);
    Screen screen;
    screen.size = framebufferSize;
    screen.safeArea = safeArea;
    engine.GetUi().SetScreen(screen);
    Camera::SetScreenAspect(screen.Aspect());
}

}  // namespace Lumora
