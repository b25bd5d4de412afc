#include "platform/render/Camera.h"

namespace Lumora {

namespace {

// One screen per process, shared by every camera.
float screenAspect = Camera::kDefaultScreenAspect;

}  // namespace

void Camera::SetScreenAspect(float aspect) {
    if (aspect > 0.0f) screenAspect = aspect;
}

float Camera::ScreenAspect() { return screenAspect; }

}  // namespace Lumora
