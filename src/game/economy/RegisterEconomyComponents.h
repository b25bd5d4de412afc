#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the economy nameable in content: upgrades, currencies and rewards.
void RegisterEconomyComponents(ComponentRegistry& registry);

}  // namespace Lumora
