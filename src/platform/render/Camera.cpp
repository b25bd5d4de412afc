#include "platform/render/Camera.h"

#include "platform/scene/GameObject.h"

#include <cmath>
#include <numbers>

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

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Transform& transform = GetTransform();
    const Vec3 local = transform.GetRotation().Inverse() * (world - transform.GetPosition());
    if (local.z <= 0.0f) return {0.5f, 0.5f, local.z};
    // The same projection the renderer draws with.
    const float aspect = ScreenAspect();
    const float f = 1.0f / std::tan(DrawnFieldOfView(fieldOfView_, aspect) * std::numbers::pi_v<float> / 360.0f);
    return {0.5f + 0.5f * (local.x * f / aspect) / local.z, 0.5f + 0.5f * (local.y * f) / local.z, local.z};
}

float Camera::DrawnFieldOfView(float authoredDegrees, float aspect) {
    if (!(aspect > 1.0f)) return authoredDegrees;
    constexpr float kDegrees = 3.14159265358979f / 180.0f;
    const float halfTan = std::tan(authoredDegrees * 0.5f * kDegrees) / aspect;
    return 2.0f * std::atan(halfTan) / kDegrees;
}

}  // namespace Lumora
