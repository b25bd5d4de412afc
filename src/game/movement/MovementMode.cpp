/*
 * Changes a mode's position by copying it, adjusting one axis and storing it back: drags shift x,
 * classic frames advance z.
 */
#include "game/movement/MovementMode.h"

#include "game/movement/OppositeMover.h"

namespace Lumora {

void MovementMode::UpdateOppositeMover(OppositeMover& mover) {
    mover.SetMoveSpeed(modeData_.ObstaclesMovementEnabled(), modeData_.ObstaclesMovementSpeed());
}

void RoadMovementMode::ProcessPointerInput(Vec2 delta) {
    Vec3 position = Position();
    position.x += delta.x;
    // On a road 6 wide, a drag of 2 from x = 2 gives 4 and is stored as 3.
    if (position.x < leftBoundary_) {
        position.x = leftBoundary_;
    } else if (position.x > rightBoundary_) {
        position.x = rightBoundary_;
    }
    SetPosition(position);
}

void ClassicMovementMode::Update(float frameSeconds) {
    Vec3 position = Position();
    position.z += ModeData().ForwardSpeed() * frameSeconds;
    SetPosition(position);
}

}  // namespace Lumora
