#include "platform/render/Camera.h"

namespace Lumora {

namespace {

// The screen of the engine this thread runs, shared by its cameras: an engine and its window
// live on one thread, and engines on other threads have screens of their own.
thread_local float tScreenAspect = Camera::kDefaultScreenAspect;

}  // namespace

void Camera::SetScreenAspect(float aspect) {
    if (aspect > 0.0f) tScreenAspect = aspect;
}

float Camera::ScreenAspect() { return tScreenAspect; }

}  // namespace Lumora
