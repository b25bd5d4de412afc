/*
 * Enters the weapon types in the given registry under the names content uses for them, keeping no
 * state.
 */
#include "game/squad/RegisterWeaponComponents.h"

#include "game/squad/BulletBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/squad/TargetDetector.h"
#include "game/squad/WeaponPlacementData.h"
#include "game/squad/WeaponPlacementHelper.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterWeaponComponents(ComponentRegistry& registry) {
    // Goes in as a struct, the types below as components; content has to spell the quoted names
    // exactly.
    registry.RegisterStruct<WeaponPlacementData>("WeaponPlacementData");
    registry.Register<GunBehavior>("GunBehavior");
    registry.Register<BulletBehavior>("BulletBehavior");
    registry.Register<TargetDetector>("TargetDetector");
    registry.Register<WeaponPlacementHelper>("WeaponPlacementHelper");
}

}  // namespace Lumora
