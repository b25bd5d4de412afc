#include "game/movement/RegisterMovementComponents.h"

#include "game/movement/MovementManager.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterMovementComponents(ComponentRegistry& registry) {
    registry.Register<MovementManager>("MovementManager");
}

}  // namespace Lumora
