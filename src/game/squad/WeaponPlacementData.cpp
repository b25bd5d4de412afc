/*
 * Copies a weapon's local position, Euler angles and scale into a record, writes them back and
 * compares the two.
 */
#include "game/squad/WeaponPlacementData.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/Transform.h"

#include <utility>

namespace Lumora {
namespace {

// Two placements are the same when their vectors are this close (squared length of the difference).
constexpr float kSameSquaredDistance = 9.9999994e-11f;

bool Differs(const Vec3& a, const Vec3& b) {
    const Vec3 d = a - b;
    // The squared limit stands for a distance of about 0.00001: an offset changed by 0.001 gives
    // 0.000001 and counts as different, rounding noise below the limit does not.
    return Vec3::Dot(d, d) >= kSameSquaredDistance;
}

}  // namespace

WeaponPlacementData::WeaponPlacementData(std::string id) : weaponId(std::move(id)) {}

WeaponPlacementData::WeaponPlacementData(std::string id, const Transform& weapon) : weaponId(std::move(id)) {
    SetData(weapon);
}

void WeaponPlacementData::Describe(FieldBuilder<WeaponPlacementData>& fields) {
    fields.Field("weaponId", &WeaponPlacementData::weaponId)
        .Field("localOffset", &WeaponPlacementData::localOffset)
        .Field("localEulerAngles", &WeaponPlacementData::localEulerAngles)
        .Field("localScale", &WeaponPlacementData::localScale);
}

void WeaponPlacementData::Apply(Transform& weapon) const {
    weapon.SetLocalPosition(localOffset);
    weapon.SetLocalEulerAngles(localEulerAngles);
    weapon.SetLocalScale(localScale);
}

void WeaponPlacementData::SetData(const Transform& weapon) {
    localOffset = weapon.GetLocalPosition();
    localEulerAngles = weapon.GetLocalEulerAngles();
    localScale = weapon.GetLocalScale();
}

bool WeaponPlacementData::HasDataChanged(const Transform& weapon) const {
    // Angles are compared as plain numbers, not as rotations: a recorded 360 against a read 0
    // differs by 129600 squared and counts as a change, though the weapon is turned the same way.
    return Differs(localOffset, weapon.GetLocalPosition()) || Differs(localEulerAngles, weapon.GetLocalEulerAngles()) ||
           Differs(localScale, weapon.GetLocalScale());
}

}  // namespace Lumora
