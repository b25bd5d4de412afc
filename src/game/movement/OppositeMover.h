#pragma once

#include "game/movement/MovementManager.h"
#include "platform/scene/Component.h"

namespace Lumora {

// Base of the track elements that can move towards the squad. The movement manager gives a
// registered mover its speed from the current movement mode.
//
// Minimal for now: it keeps the speed it is given and registers with the manager; moving along
// -Z on the physics step comes with the movement modes.
class OppositeMover : public Component {
public:
    virtual void SetMoveSpeed(bool isMoving, float moveSpeed) {
        isMoving_ = isMoving;
        moveSpeed_ = moveSpeed;
    }
    virtual void RegisterMovement() { MovementManager::RegisterOppositeMover(*this); }
    virtual void RemoveMover() { MovementManager::RemoveOppositeMover(*this); }

    bool IsMoving() const { return isMoving_; }
    float GetMoveSpeed() const { return moveSpeed_; }

protected:
    bool isMoving_ = false;
    float moveSpeed_ = 0.0f;  // world units per second
};

}  // namespace Lumora
