/*
 * Implements the placement record operations on top of the list a carrier supplies.
 * TransferWeaponData lets a stored record win over the weapon, while SetWeaponData lets the weapon
 * win over the record; both append a record when the id is new.
 */
#include "game/squad/IWeaponPlacementReceiver.h"

#include "platform/scene/Transform.h"

#include <string>

namespace Lumora {

// The pointer leads into the carrier's vector, so appending or clearing entries can leave it
// dangling; use it before the list changes.
WeaponPlacementData* IWeaponPlacementReceiver::FindWeaponPlacement(std::string_view weaponId) {
    for (WeaponPlacementData& entry : GetWeaponPlacementData()) {
        if (entry.weaponId == weaponId) return &entry;
    }
    return nullptr;
}

void IWeaponPlacementReceiver::TransferWeaponData(std::string_view weaponId, Transform& weapon) {
    // The first call for an id records the weapon as it stands, and later calls put the weapon
    // back there.
    if (const WeaponPlacementData* entry = FindWeaponPlacement(weaponId)) {
        entry->Apply(weapon);
        return;
    }
    GetWeaponPlacementData().emplace_back(std::string(weaponId), weapon);
}

void IWeaponPlacementReceiver::SetWeaponData(std::string_view weaponId, const Transform& weapon) {
    if (WeaponPlacementData* entry = FindWeaponPlacement(weaponId)) {
        entry->SetData(weapon);
        return;
    }
    GetWeaponPlacementData().emplace_back(std::string(weaponId), weapon);
}

bool IWeaponPlacementReceiver::HasWeaponDataChanged(std::string_view weaponId, const Transform& weapon) {
    const WeaponPlacementData* entry = FindWeaponPlacement(weaponId);
    return entry ? entry->HasDataChanged(weapon) : true;
}

void IWeaponPlacementReceiver::CloneWeaponPlacementData(IWeaponPlacementReceiver& other) {
    if (&other == this) return;  // copying a list onto itself would empty it first
    std::vector<WeaponPlacementData>& mine = GetWeaponPlacementData();
    const std::vector<WeaponPlacementData>& theirs = other.GetWeaponPlacementData();
    mine.clear();
    for (const WeaponPlacementData& entry : theirs) mine.push_back(entry.Clone());
}

}  // namespace Lumora
