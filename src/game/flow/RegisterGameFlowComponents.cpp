/*
 * Registers the flow types under the names content uses, GameData as a struct and the others as
 * components, then passes the same registry to the economy, so one call covers both.
 */
#include "game/flow/RegisterGameFlowComponents.h"

#include "game/economy/RegisterEconomyComponents.h"
#include "game/flow/GameController.h"
#include "game/flow/GameData.h"
#include "game/flow/LevelController.h"
#include "game/flow/UILevelNumberText.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterGameFlowComponents(ComponentRegistry& registry) {
    registry.RegisterStruct<GameData>("GameData");
    registry.Register<GameController>("GameController");
    registry.Register<LevelController>("LevelController");
    registry.Register<UILevelNumberText>("UILevelNumberText");
    RegisterEconomyComponents(registry);
}

}  // namespace Lumora
