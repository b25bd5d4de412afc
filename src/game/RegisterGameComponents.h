#pragma once

namespace Lumora {

class ComponentRegistry;

// Every component, struct and enum of the framework services, the game, the pages and the
// publisher layer that content may name. Call it once on the engine's registry before
// LoadContent (the engine registers its own types itself).
void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace Lumora
