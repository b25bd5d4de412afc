#pragma once

#include "platform/physics/TriggerVolume.h"

#include <cmath>
#include <string>

namespace Lumora {

// Axis-aligned bounds in float, rounded outwards so that they always contain the volume
// as the overlap test sees it (the broad phase must never miss a pair the exact test accepts).
struct Aabb {
    Vec3 min;
    Vec3 max;
};

// Exact overlap test in double; touching counts. Axis-aligned boxes (identity rotation) and
// spheres use the plain interval and squared-distance tests, so their answers are exact for the
// given float inputs; oriented boxes use separating axes, capsules segment distances.
bool VolumesOverlap(const TriggerVolume& a, const TriggerVolume& b);

Aabb ComputeBounds(const TriggerVolume& volume);

// The quick form of ValidateVolume, for every step.
inline bool IsValidVolume(const TriggerVolume& v) {
    auto finite = [](float f) { return std::isfinite(f); };
    const Quat& q = v.rotation;
    float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(finite(v.center.x) && finite(v.center.y) && finite(v.center.z) && std::fabs(len2 - 1.0f) <= 1e-3f)) {
        return false;
    }
    switch (v.shape) {
        case VolumeShape::Box:
            return v.halfExtents.x >= 0.0f && v.halfExtents.y >= 0.0f && v.halfExtents.z >= 0.0f &&
                   finite(v.halfExtents.x) && finite(v.halfExtents.y) && finite(v.halfExtents.z);
        case VolumeShape::Sphere: return v.radius >= 0.0f && finite(v.radius);
        case VolumeShape::Capsule:
            return v.radius >= 0.0f && finite(v.radius) && v.halfHeight >= 0.0f && finite(v.halfHeight) &&
                   v.axis >= 0 && v.axis <= 2;
    }
    return false;
}

// False, with the reason in `error`, for non-finite numbers, negative sizes, a capsule axis
// outside 0..2 or a rotation that is not close to unit length.
bool ValidateVolume(const TriggerVolume& volume, std::string& error);

}  // namespace Lumora
