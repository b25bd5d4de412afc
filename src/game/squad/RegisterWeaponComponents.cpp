#include "game/squad/RegisterWeaponComponents.h"

#include "game/squad/GunBehavior.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterWeaponComponents(ComponentRegistry& registry) {
    registry.Register<GunBehavior>("GunBehavior");
}

}  // namespace Lumora
