#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the economy nameable in content: upgrades, currencies and rewards, with the records of
// content/economy (RegisterEconomyRecords alone, for readers of those files; registering twice
// is harmless).
void RegisterEconomyComponents(ComponentRegistry& registry);
void RegisterEconomyRecords(ComponentRegistry& registry);

}  // namespace Lumora
