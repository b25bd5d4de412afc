#pragma once

#include "core/types/FloatToggle.h"
#include "game/records/MovementModeType.h"

namespace Lumora {

// One authored movement mode: whether and how fast the squad runs forward, and whether and how
// fast the track elements come towards it. Read from content/movement; never changed by the game.
class MovementModeData {
public:
    MovementModeData() = default;
    MovementModeData(MovementModeType type, FloatToggle forwardSpeed, FloatToggle obstaclesMovementSpeed)
        : movementModeType_(type), forwardSpeed_(forwardSpeed), obstaclesMovementSpeed_(obstaclesMovementSpeed) {}

    template <class Builder>
    static void Describe(Builder& fields) {
        fields.Field("movementModeType", &MovementModeData::movementModeType_)
            .Field("forwardSpeed", &MovementModeData::forwardSpeed_)
            .Field("obstaclesMovementSpeed", &MovementModeData::obstaclesMovementSpeed_);
    }

    // Spelled so: it is the name the rest of the game knows it by.
    MovementModeType MovementModeTyple() const { return movementModeType_; }
    // Whether the squad shows its running state.
    bool ForwardMovementEnabled() const { return forwardSpeed_.enabled; }
    // World units per second; used by the classic mode whether or not the flag is set.
    float ForwardSpeed() const { return forwardSpeed_.value; }
    bool ObstaclesMovementEnabled() const { return obstaclesMovementSpeed_.enabled; }
    // World units per second.
    float ObstaclesMovementSpeed() const { return obstaclesMovementSpeed_.value; }

private:
    // 0 names no mode: a record that leaves the type out is caught by the content check.
    MovementModeType movementModeType_ = static_cast<MovementModeType>(0);
    FloatToggle forwardSpeed_;
    FloatToggle obstaclesMovementSpeed_;
};

}  // namespace Lumora
