/*
 * Fills a ComponentRegistry with the types and names that level content may refer to. The feature
 * modules for economy, track, squad, weapons and movement add theirs first, then the level adds
 * its own components, the physics layer names, the enum name tables and the editor scene's
 * placements. It only registers; no object is created here.
 */
#include "game/level/RegisterLevelComponents.h"

#include "game/economy/RegisterEconomyComponents.h"
#include "game/level/EnvironmentBehavior.h"
#include "game/level/PhysicsLayerSettings.h"
#include "game/level/SavableComponents.h"
#include "game/movement/RegisterMovementComponents.h"
#include "game/records/PhysicsLayer.h"
#include "game/squad/RegisterSquadComponents.h"
#include "game/squad/RegisterWeaponComponents.h"
#include "game/stage/BonusStageBehavior.h"
#include "game/stage/ChestBehavior.h"
#include "game/stage/FirstStageFinishBehavior.h"
#include "game/stage/SecondStageFinishBehavior.h"
#include "game/track/RegisterTrackComponents.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterLevelComponents(ComponentRegistry& registry) {
    // Chests and money gates name currencies.
    RegisterEconomyRecords(registry);
    RegisterTrackComponents(registry);
    RegisterSquadComponents(registry);
    RegisterWeaponComponents(registry);
    RegisterMovementComponents(registry);
    // The string is the name content uses for the type, so it has to stay the same when the C++
    // class is renamed, or existing scenes and templates no longer match it.
    registry.Register<EnvironmentBehavior>("EnvironmentBehavior");
    registry.Register<FirstStageFinishBehavior>("FirstStageFinishBehavior");
    registry.Register<SecondStageFinishBehavior>("SecondStageFinishBehavior");
    registry.Register<ChestBehavior>("ChestBehavior");
    registry.Register<BonusStageBehavior>("BonusStageBehavior");
    registry.Register<PhysicsLayerSettings>("PhysicsLayerSettings");
    registry.NameLayers(kPhysicsLayerNames);
    // These tables give names to the values of enum fields such as SavableGate's gateType or
    // SavableLevelSettings' movementMode. SkinsManager uses the character type table too, to word
    // its errors.
    registry.RegisterEnum(kGateTypeNames);
    registry.RegisterEnum(kBoosterTypeNames);
    registry.RegisterEnum(kOperationTypeNames);
    registry.RegisterEnum(kMovementModeTypeNames);
    registry.RegisterEnum(kCharacterTypeNames);
    // The level editor scene's placement components (content/scenes/LevelEditor.json).
    registry.Register<SavableGate>("SavableGate");
    // The shared bases AbstractSavable and SavableWithDrop are not registered: their fields reach
    // content through the Describe of each concrete placement.
    registry.Register<SavableBooster>("SavableBooster");
    registry.Register<SavableObstacle>("SavableObstacle");
    registry.Register<SavableEnemy>("SavableEnemy");
    registry.Register<SavableRoad>("SavableRoad");
    registry.Register<SavableEnvironment>("SavableEnvironment");
    registry.Register<SavableFinish>("SavableFinish");
    registry.Register<StartPointHandles>("StartPointHandles");
    registry.Register<EditorSceneController>("EditorSceneController");
    registry.Register<SavableLevelSettings>("SavableLevelSettings");
}

}  // namespace Lumora
