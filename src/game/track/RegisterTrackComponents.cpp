#include "game/track/RegisterTrackComponents.h"

#include "game/squad/EnemyBehavior.h"
#include "game/track/ExplicitBoosterBehavior.h"
#include "game/track/NumericalBoosterBehavior.h"
#include "game/track/NumericalGateBehavior.h"
#include "game/track/ObstacleBehavior.h"
#include "game/track/SpecificGateBehavior.h"
#include "game/track/WeaponBoosterBehavior.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterTrackComponents(ComponentRegistry& registry) {
    registry.Register<NumericalGateBehavior>("NumericalGateBehavior");
    registry.Register<SpecificGateBehavior>("SpecificGateBehavior");
    registry.Register<NumericalBoosterBehavior>("NumericalBoosterBehavior");
    registry.Register<ExplicitBoosterBehavior>("ExplicitBoosterBehavior");
    registry.Register<WeaponBoosterBehavior>("WeaponBoosterBehavior");
    registry.Register<ObstacleBehavior>("ObstacleBehavior");
    // Enemies live with the squad's code but stand on the track like the other elements.
    registry.Register<EnemyBehavior>("EnemyBehavior");
}

}  // namespace Lumora
