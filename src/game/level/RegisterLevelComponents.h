#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the level's components nameable in templates and scenes: the track elements (gate,
// booster, obstacle and enemy forms), scenery, finishes and bonus stage, characters and guns,
// the squad and the movement manager. (The level controller that drives them belongs to the
// flow: RegisterGameFlowComponents.) Register before the templates load.
void RegisterLevelComponents(ComponentRegistry& registry);

}  // namespace Lumora
