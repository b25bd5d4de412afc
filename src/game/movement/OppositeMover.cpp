/*
 * Moves a track element along -z on the physics step and passes its registration on to the
 * movement manager, whose mode sets its speed.
 */
#include "game/movement/OppositeMover.h"

#include "game/movement/MovementManager.h"
#include "platform/scene/Transform.h"
#include "platform/scene/World.h"

namespace Lumora {

void OppositeMover::RegisterMovement() { MovementManager::RegisterOppositeMover(*this); }

void OppositeMover::RemoveMover() { MovementManager::RemoveOppositeMover(*this); }

void OppositeMover::FixedUpdate() { MoveOnPhysicsStep(GetWorld().GetTime().FixedDeltaTime()); }

void OppositeMover::MoveOnPhysicsStep(float stepSeconds) {
    if (!MovementManager::IsGameplayActive() || !isMoving_) return;
    Vec3 position = GetTransform().GetPosition();
    // At an effective speed of 5 and a 0.02 s step, z drops by 0.1.
    position.z -= GetEffectiveSpeed() * stepSeconds;
    GetTransform().SetPosition(position);
}

}  // namespace Lumora
