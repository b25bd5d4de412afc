#include "game/level/RegisterLevelComponents.h"

#include "game/flow/BonusStageBehavior.h"
#include "game/flow/FirstStageFinishBehavior.h"
#include "game/flow/LevelController.h"
#include "game/level/EnvironmentBehavior.h"
#include "game/movement/RegisterMovementComponents.h"
#include "game/squad/RegisterSquadComponents.h"
#include "game/squad/RegisterWeaponComponents.h"
#include "game/track/RegisterTrackComponents.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterLevelComponents(ComponentRegistry& registry) {
    RegisterTrackComponents(registry);
    RegisterSquadComponents(registry);
    RegisterWeaponComponents(registry);
    RegisterMovementComponents(registry);
    registry.Register<EnvironmentBehavior>("EnvironmentBehavior");
    registry.Register<FirstStageFinishBehavior>("FirstStageFinishBehavior");
    registry.Register<BonusStageBehavior>("BonusStageBehavior");
    registry.Register<LevelController>("LevelController");
}

}  // namespace Lumora
