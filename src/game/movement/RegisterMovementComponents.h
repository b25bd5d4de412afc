#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the movement manager and its modes nameable in content.
void RegisterMovementComponents(ComponentRegistry& registry);

}  // namespace Lumora
