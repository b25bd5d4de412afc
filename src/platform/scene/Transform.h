#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace Lumora {

class GameObject;

// Position, rotation and scale of an object relative to its parent. World values are derived
// on demand by walking up the parents (trees are shallow), so nothing can go stale.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& GetGameObject() const { return owner_; }
    Transform* GetParent() const;

    Vec3 GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(const Vec3& p) { localPosition_ = p; }
    Quat GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q) { localRotation_ = q; }
    Vec3 GetLocalScale() const { return localScale_; }
    void SetLocalScale(const Vec3& s) { localScale_ = s; }
    Vec3 GetLocalEulerAngles() const { return localRotation_.ToEuler(); }
    void SetLocalEulerAngles(const Vec3& degrees) { localRotation_ = Quat::FromEuler(degrees); }

    Vec3 GetPosition() const;
    void SetPosition(const Vec3& worldPosition);
    Quat GetRotation() const;
    void SetRotation(const Quat& worldRotation);
    Vec3 GetEulerAngles() const { return GetRotation().ToEuler(); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::FromEuler(degrees)); }
    // Scale in world space, ignoring skew that rotated non-uniform parents would add.
    Vec3 GetLossyScale() const;

    Vec3 TransformPoint(const Vec3& localPoint) const;
    Vec3 InverseTransformPoint(const Vec3& worldPoint) const;
    Vec3 TransformDirection(const Vec3& localDirection) const { return GetRotation() * localDirection; }
    Vec3 InverseTransformDirection(const Vec3& worldDirection) const {
        return GetRotation().Inverse() * worldDirection;
    }

    Vec3 Forward() const { return GetRotation() * Vec3::Forward(); }
    Vec3 Right() const { return GetRotation() * Vec3::Right(); }
    Vec3 Up() const { return GetRotation() * Vec3::Up(); }

    void Translate(const Vec3& worldOffset) { SetPosition(GetPosition() + worldOffset); }
    void LookAt(const Vec3& worldTarget, const Vec3& up = Vec3::Up());

private:
    GameObject& owner_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::One();
};

}  // namespace Lumora
