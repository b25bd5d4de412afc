#include "core/ui/RegisterCoreUiComponents.h"

#include "core/ui/UIController.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterCoreUiComponents(ComponentRegistry& registry) { registry.Register<UIController>("UIController"); }

}  // namespace Lumora
