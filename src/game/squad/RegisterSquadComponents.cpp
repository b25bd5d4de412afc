#include "game/squad/RegisterSquadComponents.h"

#include "game/squad/CharacterBehavior.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterSquadComponents(ComponentRegistry& registry) {
    registry.Register<PlayerBehavior>("PlayerBehavior");
    registry.Register<CharacterBehavior>("CharacterBehavior");
}

}  // namespace Lumora
