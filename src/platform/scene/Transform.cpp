/*
 * Converts between local and world space by walking up the parents, applying scale, then rotation,
 * then translation at each level. The inverse starts at the topmost parent and undoes these steps
 * in the opposite order. World setters bring the value into the parent's space and store only the
 * local result, so moving a parent carries its children along.
 */
#include "platform/scene/Transform.h"

#include "platform/scene/GameObject.h"

namespace Lumora {
namespace {

// An axis scaled to 0 has no inverse; returning 0 keeps infinities out of the result.
float SafeInverse(float v) { return v != 0.0f ? 1.0f / v : 0.0f; }

}  // namespace

Transform* Transform::GetParent() const {
    GameObject* parent = owner_.GetParent();
    return parent ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::TransformPoint(const Vec3& localPoint) const {
    // Unrotated, at x = 1 with scale 2, local x = 3 becomes 1 + 2 * 3 = 7.
    Vec3 inParent = localPosition_ + localRotation_ * Vec3::Scale(localScale_, localPoint);
    const Transform* parent = GetParent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(const Vec3& worldPoint) const {
    const Transform* parent = GetParent();
    Vec3 inParent = parent ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    Vec3 unrotated = localRotation_.Inverse() * (inParent - localPosition_);
    return {unrotated.x * SafeInverse(localScale_.x), unrotated.y * SafeInverse(localScale_.y),
            unrotated.z * SafeInverse(localScale_.z)};
}

Vec3 Transform::GetPosition() const {
    const Transform* parent = GetParent();
    return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vec3& worldPosition) {
    const Transform* parent = GetParent();
    localPosition_ = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
}

Quat Transform::GetRotation() const {
    const Transform* parent = GetParent();
    return parent ? parent->GetRotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quat& worldRotation) {
    const Transform* parent = GetParent();
    // Normalizing keeps rounding in the product from building up over repeated calls.
    localRotation_ = parent ? (parent->GetRotation().Inverse() * worldRotation).Normalized() : worldRotation;
}

Vec3 Transform::GetLossyScale() const {
    const Transform* parent = GetParent();
    return parent ? Vec3::Scale(parent->GetLossyScale(), localScale_) : localScale_;
}

void Transform::LookAt(const Vec3& worldTarget, const Vec3& up) {
    Vec3 direction = worldTarget - GetPosition();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (direction.LengthSquared() > 0.0f) SetRotation(Quat::LookRotation(direction, up));
}

}  // namespace Lumora
