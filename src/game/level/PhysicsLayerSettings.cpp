/*
 * Sets up the physics layers of the world's trigger system on Awake, and logs an error if the
 * world has no such system.
 */
#include "game/level/PhysicsLayerSettings.h"

#include "game/records/PhysicsLayer.h"
#include "platform/log/Log.h"
#include "platform/physics/TriggerSystem.h"
#include "platform/scene/World.h"

namespace Lumora {

void PhysicsLayerSettings::Awake() {
    if (TriggerSystem* physics = GetWorld().GetSystem<TriggerSystem>()) {
        ConfigurePhysicsLayers(physics->Layers());
    } else {
        Log::Error("[PhysicsLayerSettings]: the world has no trigger physics");
    }
}

}  // namespace Lumora
