/*
 * Sets up a booster that carries a real gun: OnInit gets it from the skins provider by the
 * record's id, registers it as the boosted gun, then parents, places and labels it.
 */
#include "game/track/WeaponBoosterBehavior.h"

#include "core/strings/StringTable.h"
#include "game/records/ContentData.h"
#include "game/records/LevelElementData.h"
#include "game/squad/GunBehavior.h"
#include "game/squad/ISkinsProvider.h"

namespace Lumora {

void WeaponBoosterBehavior::Describe(FieldBuilder<WeaponBoosterBehavior>& fields) {
    DescribeExplicit(fields);
    fields.Field("gunHolder", &WeaponBoosterBehavior::gunHolder_)
        .Field("weaponPlacementData", &WeaponBoosterBehavior::weaponPlacementData_);
}

void WeaponBoosterBehavior::OnInit(const BoosterLevelData& data) {
    // Replaces the explicit set-up: the gun goes on the holder, placed by its record.
    SetColliderEnabled(!GetLinkedObstacle());
    // The collider is already set by now, so it is right even when no gun is found and the rest is
    // skipped.
    ISkinsProvider* skins = ISkinsProvider::Current();
    GunBehavior* gun = skins ? skins->GetGun(data.GetExplicitId()) : nullptr;
    if (!gun) return;
    SetBoostedGun(gun);
    GameObject* holder = gunHolder_.Get();
    // Without an authored holder the gun hangs on the booster itself.
    gun->GetGameObject().SetParent(holder ? holder : &GetGameObject(), false);
    TransferWeaponData(data.GetExplicitId(), gun->GetTransform());
    const GunData* record = gun->GetGunData();
    SetLabels(record ? Strings::Name(record->GetDisplayName()) : std::string(), "");
}

}  // namespace Lumora
