#pragma once

namespace Lumora {

class ComponentRegistry;

// Every component, struct and enum of the framework services, the game, the pages and the
// publisher layer that content may name, each through its own module's registration. Call it
// once on the engine's registry before LoadContent (the engine registers its own types itself).
// Only the programs and whole-content tests see every layer, so this lives with them.
void RegisterGameComponents(ComponentRegistry& registry);

}  // namespace Lumora
