/*
 * Hands the registry the movement mode types first, then ties the manager and input handler
 * classes to the exact strings under which content finds them.
 */
#include "game/movement/RegisterMovementComponents.h"

#include "game/movement/InputHandler.h"
#include "game/movement/MovementManager.h"
#include "game/movement/MovementModeContent.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterMovementComponents(ComponentRegistry& registry) {
    MovementModeContent::RegisterTypes(registry);
    registry.Register<MovementManager>("MovementManager");
    registry.Register<InputHandler>("InputHandler");
}

}  // namespace Lumora
