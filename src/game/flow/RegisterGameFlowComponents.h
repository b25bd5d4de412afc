#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the game-flow spine nameable in content:
//   GameController: uiController (UIController), musicSource (MusicSource)
//   UILevelNumberText, UpgradesController: no fields
//   structs GameData (loadLevelInMainMenu, randomizeLevelsAfterReachingLast,
//   invulnerabilityAfterRevive) and FloatToggle (enabled, value)
void RegisterGameFlowComponents(ComponentRegistry& registry);

}  // namespace Lumora
