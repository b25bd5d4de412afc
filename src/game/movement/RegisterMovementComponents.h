#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the movement manager, the drag surface and the movement mode records nameable in content.
void RegisterMovementComponents(ComponentRegistry& registry);

}  // namespace Lumora
