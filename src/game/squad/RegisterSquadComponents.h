#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the squad nameable in content: the player's squad and its characters, and the hit and
// following floating-text kinds.
void RegisterSquadComponents(ComponentRegistry& registry);

}  // namespace Lumora
