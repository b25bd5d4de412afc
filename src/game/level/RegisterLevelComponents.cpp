#include "game/level/RegisterLevelComponents.h"

#include "game/flow/BonusStageBehavior.h"
#include "game/flow/FirstStageFinishBehavior.h"
#include "game/flow/LevelController.h"
#include "game/level/EnvironmentBehavior.h"
#include "game/movement/MovementManager.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/EnemyBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/squad/PlayerBehavior.h"
#include "game/track/ExplicitBoosterBehavior.h"
#include "game/track/NumericalBoosterBehavior.h"
#include "game/track/NumericalGateBehavior.h"
#include "game/track/ObstacleBehavior.h"
#include "game/track/SpecificGateBehavior.h"
#include "game/track/WeaponBoosterBehavior.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterLevelComponents(ComponentRegistry& registry) {
    registry.Register<NumericalGateBehavior>("NumericalGateBehavior");
    registry.Register<SpecificGateBehavior>("SpecificGateBehavior");
    registry.Register<NumericalBoosterBehavior>("NumericalBoosterBehavior");
    registry.Register<ExplicitBoosterBehavior>("ExplicitBoosterBehavior");
    registry.Register<WeaponBoosterBehavior>("WeaponBoosterBehavior");
    registry.Register<ObstacleBehavior>("ObstacleBehavior");
    registry.Register<EnemyBehavior>("EnemyBehavior");
    registry.Register<EnvironmentBehavior>("EnvironmentBehavior");
    registry.Register<FirstStageFinishBehavior>("FirstStageFinishBehavior");
    registry.Register<BonusStageBehavior>("BonusStageBehavior");
    registry.Register<CharacterBehavior>("CharacterBehavior");
    registry.Register<GunBehavior>("GunBehavior");
    registry.Register<LevelController>("LevelController");
    // The squad and the movement manager move to their own registration with their work.
    registry.Register<PlayerBehavior>("PlayerBehavior");
    registry.Register<MovementManager>("MovementManager");
}

}  // namespace Lumora
