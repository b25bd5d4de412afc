#pragma once

#include "game/squad/WeaponPlacementData.h"

#include <string_view>
#include <vector>

namespace Lumora {

class GameObject;
class Transform;

// A carrier of guns (characters, enemies, gun boosters) that keeps one placement record per
// gun id. The record operations are shared: a carrier only supplies its list, its gun holder
// and its object. Entries are looked up by weapon id; the first match wins.
class IWeaponPlacementReceiver {
public:
    virtual ~IWeaponPlacementReceiver() = default;

    // With an entry, the weapon takes its placement; without, the weapon's current placement
    // is recorded as a new entry.
    virtual void TransferWeaponData(std::string_view weaponId, Transform& weapon);
    // Records the weapon's current placement (updating the entry or appending one).
    virtual void SetWeaponData(std::string_view weaponId, const Transform& weapon);
    // With an entry, whether the weapon moved away from it; without, true.
    virtual bool HasWeaponDataChanged(std::string_view weaponId, const Transform& weapon);
    // This carrier's list becomes a copy of `other`'s, in order.
    virtual void CloneWeaponPlacementData(IWeaponPlacementReceiver& other);

    virtual std::vector<WeaponPlacementData>& GetWeaponPlacementData() = 0;
    // The node the carried gun is parented to (null when not authored).
    virtual GameObject* GetGunHolder() const = 0;
    virtual GameObject& GetWeaponReceiverObject() = 0;

    // The entry for `weaponId`, or null.
    WeaponPlacementData* FindWeaponPlacement(std::string_view weaponId);
};

}  // namespace Lumora
