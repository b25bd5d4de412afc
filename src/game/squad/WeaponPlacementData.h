#pragma once

#include "platform/math/Vec3.h"

#include <string>

namespace Lumora {

class Transform;
template <class T>
class FieldBuilder;

// How one gun sits on one carrier: the gun node's local offset, Euler angles (degrees) and
// scale under the carrier's gun holder. Authored on characters, enemies and gun boosters.
struct WeaponPlacementData {
    std::string weaponId;  // the gun's catalogue id
    Vec3 localOffset;
    Vec3 localEulerAngles;
    Vec3 localScale = Vec3::One();

    WeaponPlacementData() = default;
    // Offset and angles 0, scale 1.
    explicit WeaponPlacementData(std::string id);
    // Records the weapon's current placement.
    WeaponPlacementData(std::string id, const Transform& weapon);

    static void Describe(FieldBuilder<WeaponPlacementData>& fields);

    const std::string& GetWeaponId() const { return weaponId; }
    // The weapon takes the recorded local position, Euler angles and scale.
    void Apply(Transform& weapon) const;
    // Records the weapon's current local position, Euler angles and scale.
    void SetData(const Transform& weapon);
    // True when any recorded vector differs from the weapon's (squared difference >= 1e-10).
    bool HasDataChanged(const Transform& weapon) const;
    WeaponPlacementData Clone() const { return *this; }
};

}  // namespace Lumora
