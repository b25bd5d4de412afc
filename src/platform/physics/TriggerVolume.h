#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

#include <cstdint>

namespace Lumora {

enum class VolumeShape : uint8_t { Box, Sphere, Capsule };

// A trigger volume in world space. Which fields count depends on the shape:
// - Box: oriented box around center, rotated by rotation, with halfExtents;
// - Sphere: center and radius;
// - Capsule: a segment of half length halfHeight along local axis `axis` (0 = X, 1 = Y, 2 = Z),
//   rotated by rotation around center, swept by radius.
// All volumes are closed sets: volumes that exactly touch overlap.
struct TriggerVolume {
    VolumeShape shape = VolumeShape::Box;
    Vec3 center;
    Quat rotation;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    float radius = 0.5f;
    float halfHeight = 0.0f;
    int axis = 1;

    static TriggerVolume Box(const Vec3& center, const Vec3& halfExtents, const Quat& rotation = Quat::Identity()) {
        TriggerVolume v;
        v.shape = VolumeShape::Box;
        v.center = center;
        v.halfExtents = halfExtents;
        v.rotation = rotation;
        return v;
    }
    static TriggerVolume Sphere(const Vec3& center, float radius) {
        TriggerVolume v;
        v.shape = VolumeShape::Sphere;
        v.center = center;
        v.radius = radius;
        return v;
    }
    static TriggerVolume Capsule(const Vec3& center, float radius, float halfHeight, int axis,
                                 const Quat& rotation = Quat::Identity()) {
        TriggerVolume v;
        v.shape = VolumeShape::Capsule;
        v.center = center;
        v.radius = radius;
        v.halfHeight = halfHeight;
        v.axis = axis;
        v.rotation = rotation;
        return v;
    }
};

}  // namespace Lumora
