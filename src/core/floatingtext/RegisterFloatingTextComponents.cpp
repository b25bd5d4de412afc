/*
 * Registers the definition struct under the authored name "FloatingText", and the controller whose
 * "floatingTexts" array is made of such structs.
 */
#include "core/floatingtext/RegisterFloatingTextComponents.h"

#include "core/floatingtext/FloatingTextController.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterFloatingTextComponents(ComponentRegistry& registry) {
    registry.RegisterStruct<FloatingTextDefinition>("FloatingText");
    registry.Register<FloatingTextController>("FloatingTextController");
}

}  // namespace Lumora
