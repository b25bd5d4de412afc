#include "platform/render/Camera.h"

#include <cmath>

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

float Camera::DrawnFieldOfView(float authoredDegrees, float aspect) {
    if (!(aspect > 1.0f)) return authoredDegrees;
    constexpr float kDegrees = 3.14159265358979f / 180.0f;
    const float halfTan = std::tan(authoredDegrees * 0.5f * kDegrees) / aspect;
    return 2.0f * std::atan(halfTan) / kDegrees;
}

}  // namespace Lumora
