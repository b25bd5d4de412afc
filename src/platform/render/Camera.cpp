#include "platform/render/Camera.h"

#include "platform/scene/GameObject.h"

#include <algorithm>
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
    const View view = DrawnView(fieldOfView_, ScreenAspect());
    const float x = local.x / local.z;
    const float y = local.y / local.z;
    return {0.5f + 0.5f * x / view.halfWidth, (y - view.bottom) / (view.top - view.bottom), local.z};
}

Camera::View Camera::DrawnView(float authoredDegrees, float aspect) {
    const float degrees = std::clamp(authoredDegrees, 1.0f, 179.0f);
    const float authoredTan = std::tan(degrees * std::numbers::pi_v<float> / 360.0f);
    if (!(aspect > 0.0f)) aspect = kDefaultScreenAspect;
    View view;
    if (aspect > 1.0f) {
        view.halfWidth = authoredTan;
        view.top = authoredTan / aspect;
        view.bottom = -view.top;
    } else if (aspect >= kDefaultScreenAspect) {
        view.halfWidth = authoredTan * aspect;
        view.top = authoredTan;
        view.bottom = -authoredTan;
    } else {
        view.halfWidth = authoredTan * kDefaultScreenAspect;
        view.bottom = -authoredTan;
        view.top = view.bottom + 2.0f * view.halfWidth / aspect;
    }
    return view;
}

}  // namespace Lumora
