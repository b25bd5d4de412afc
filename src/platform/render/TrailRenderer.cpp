/*
 * Each late update drops points older than time_, then adds the current position if emitting;
 * otherwise the trail runs out.
 */
#include "platform/render/TrailRenderer.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Lumora {

void TrailRenderer::LateUpdate() {
    double now = GetWorld().GetTime().CurrentTime();
    std::erase_if(points_, [&](const Point& p) { return now - p.time > time_; });
    if (emitting_) points_.push_back({GetTransform().GetPosition(), now});
}

}  // namespace Lumora
