#include "game/economy/RegisterEconomyComponents.h"

#include "game/economy/UpgradesController.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterEconomyComponents(ComponentRegistry& registry) {
    registry.Register<UpgradesController>("UpgradesController");
}

}  // namespace Lumora
