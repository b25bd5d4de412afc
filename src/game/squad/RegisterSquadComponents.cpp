/*
 * Ties the names that content uses for the squad's types to their C++ classes. One function fills
 * the registry it is handed and keeps no state, so it has to run before content naming these types
 * is loaded.
 */
#include "game/squad/RegisterSquadComponents.h"

#include "game/squad/CharacterAnimationController.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/CharacterGraphicsBehavior.h"
#include "game/squad/FloatingTextHitBehavior.h"
#include "game/squad/FollowingTextBehavior.h"
#include "game/squad/GunCharacterBehavior.h"
#include "game/squad/HealthBehavior.h"
#include "game/squad/HealthbarBehaviour.h"
#include "game/squad/HumanoidCharacterBehavior.h"
#include "game/squad/PlayerBehavior.h"
#include "game/squad/PlayerStats.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterSquadComponents(ComponentRegistry& registry) {
    // PlayerStats is a plain value held inside PlayerBehavior, not a Component, hence
    // RegisterStruct here.
    registry.RegisterStruct<PlayerStats>("PlayerStats");
    // The quoted name is the key content refers to; if a class is renamed, the string must stay or
    // existing content no longer finds its type.
    registry.Register<PlayerBehavior>("PlayerBehavior");
    registry.Register<CharacterBehavior>("CharacterBehavior");
    registry.Register<HumanoidCharacterBehavior>("HumanoidCharacterBehavior");
    registry.Register<GunCharacterBehavior>("GunCharacterBehavior");
    registry.Register<HealthBehavior>("HealthBehavior");
    registry.Register<HealthbarBehaviour>("HealthbarBehaviour");
    registry.Register<CharacterGraphicsBehavior>("CharacterGraphicsBehavior");
    registry.Register<CharacterAnimationController>("CharacterAnimationController");
    // The rising kind, which enemies keep to sum their damage into, registers with the track.
    registry.Register<FloatingTextHitBehavior>("FloatingTextHitBehavior");
    registry.Register<FollowingTextBehavior>("FollowingTextBehavior");
}

}  // namespace Lumora
