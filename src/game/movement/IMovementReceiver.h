#pragma once

#include "platform/math/Vec3.h"

namespace Lumora {

// What the movement manager moves: the squad (a module above movement), handed to the manager
// by the level controller.
class IMovementReceiver {
public:
    virtual ~IMovementReceiver() = default;

    // Whether the mode runs the squad forward (it drives the run animation).
    virtual void SetIsMovingForward(bool isMovingForward) = 0;
    // Each frame of play, the mode's position: x the side position, z the distance along the road.
    virtual void UpdatePosition(const Vec3& position) = 0;
};

}  // namespace Lumora
