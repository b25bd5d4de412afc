#pragma once

#include "platform/physics/TriggerVolume.h"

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

// False, with the reason in `error`, for non-finite numbers, negative sizes, a capsule axis
// outside 0..2 or a rotation that is not close to unit length.
bool ValidateVolume(const TriggerVolume& volume, std::string& error);

}  // namespace Lumora
