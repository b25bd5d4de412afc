#pragma once

#include "game/squad/IWeaponPlacementReceiver.h"
#include "game/squad/WeaponPlacementData.h"
#include "game/track/ExplicitBoosterBehavior.h"

#include <vector>

namespace Lumora {

// A gun booster that shows its gun on a gun holder, placed by the record of that gun id in its
// placement list (a gun without a record gets one made from where it stands).
//
// Authored: the explicit booster's fields, gunHolder, weaponPlacementData.
class WeaponBoosterBehavior : public ExplicitBoosterBehavior, public IWeaponPlacementReceiver {
public:
    static void Describe(FieldBuilder<WeaponBoosterBehavior>& fields);

    std::vector<WeaponPlacementData>& GetWeaponPlacementData() override { return weaponPlacementData_; }
    GameObject* GetGunHolder() const override { return gunHolder_.Get(); }
    GameObject& GetWeaponReceiverObject() override { return GetGameObject(); }

protected:
    void OnInit(const BoosterLevelData& data) override;

private:
    Ref<GameObject> gunHolder_;
    std::vector<WeaponPlacementData> weaponPlacementData_;
};

}  // namespace Lumora
