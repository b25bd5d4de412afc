/*
 * Turns a collider's local shape and its object's transform into a world-space trigger volume, and
 * ties the collider to the world's TriggerSystem while it is enabled. Enabling looks the system
 * up, caches it in system_ and registers; disabling unregisters but keeps the pointer, so that the
 * destructor can still have the system drop its remaining references.
 */
#include "platform/physics/Collider.h"

#include "platform/log/Log.h"
#include "platform/physics/TriggerSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>

namespace Lumora {
namespace {

// Magnitudes only, so that a mirrored object (negative scale) doesn't get negative extents.
Vec3 AbsScale(const Transform& t) {
    Vec3 s = t.GetLossyScale();
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// The common case of no offset skips a rotation.
Vec3 WorldCenter(const Transform& t, const Vec3& center) {
    return center == Vec3::Zero() ? t.GetPosition() : t.TransformPoint(center);
}

}  // namespace

Collider::~Collider() {
    // Normally OnDisable has unregistered already; this covers deletion without it.
    if (system_) system_->Forget(*this);
}

void Collider::OnEnable() {
    if (!system_) system_ = GetWorld().GetSystem<TriggerSystem>();
    if (!system_) {
        // The lookup is retried on each enable, but the warning comes once per collider.
        if (!noSystemLogged_) {
            Log::Warning("[Physics] \"" + GetGameObject().GetPath() +
                         "\": the world has no TriggerSystem, so its collider detects nothing");
            noSystemLogged_ = true;
        }
        return;
    }
    system_->Register(*this);
}

void Collider::OnDisable() {
    if (system_) system_->Unregister(*this);
}

float Collider::LargestScale() const {
    Vec3 s = AbsScale(GetTransform());
    return std::max({s.x, s.y, s.z});
}

TriggerVolume BoxCollider::ComputeWorldVolume() const {
    const Transform& t = GetTransform();
    Vec3 s = AbsScale(t);
    Vec3 half{size.x * s.x * 0.5f, size.y * s.y * 0.5f, size.z * s.z * 0.5f};
    return TriggerVolume::Box(WorldCenter(t, center), half, t.GetRotation());
}

TriggerVolume SphereCollider::ComputeWorldVolume() const {
    const Transform& t = GetTransform();
    return TriggerVolume::Sphere(WorldCenter(t, center), radius * LargestScale());
}

TriggerVolume CapsuleCollider::ComputeWorldVolume() const {
    const Transform& t = GetTransform();
    Vec3 s = AbsScale(t);
    float worldRadius = radius * std::max({s.x, s.y, s.z});
    float axisScale = (direction >= 0 && direction <= 2) ? s[direction] : 1.0f;
    // Half the segment between the cap centres: radius 0.5, height 2, direction 1 and scale (1, 3,
    // 1) give worldRadius 1.5 and 2 * 3 * 0.5 - 1.5 = 1.5.
    float halfHeight = std::max(0.0f, height * axisScale * 0.5f - worldRadius);
    // A bad direction is passed through so that the volume check reports it.
    return TriggerVolume::Capsule(WorldCenter(t, center), worldRadius, halfHeight, direction, t.GetRotation());
}

}  // namespace Lumora
