#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the level's components nameable in templates and scenes: the track elements (gate,
// booster, obstacle and enemy forms), scenery, finishes and bonus stage, characters and guns,
// and the level controller with the squad and movement manager it drives. Register before the
// templates load.
void RegisterLevelComponents(ComponentRegistry& registry);

}  // namespace Lumora
