#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the game-flow spine nameable in content:
//   GameController: uiController (UIController), musicSource (MusicSource)
//   LevelController: playerBehavior (PlayerBehavior), movementManager (MovementManager)
//   UILevelNumberText: no fields; the economy (upgrades, currencies) through RegisterEconomyComponents
//   struct GameData (loadLevelInMainMenu, randomizeLevelsAfterReachingLast,
//   invulnerabilityAfterRevive); its FloatToggle comes from RegisterCoreTypes
void RegisterGameFlowComponents(ComponentRegistry& registry);

}  // namespace Lumora
