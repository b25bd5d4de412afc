#pragma once

#include "core/types/FloatToggle.h"
#include "platform/scene/Component.h"

namespace Lumora {

// Base of the track elements that can move towards the squad (gates, boosters, obstacles,
// enemies, drops, chests, finish lines). The element registers with the movement manager when
// it is initialised (RegisterMovement) and receives the current mode's element speed; it leaves
// with RemoveMover when it is cleared. While play is running and it is moving, it slides along
// -z on every physics step, at its speed times its authored multiplier when that is enabled.
//
// A derived class that overrides FixedUpdate calls OppositeMover::FixedUpdate() from it, or the
// element stops moving. Its Describe adds the inherited field with DescribeMover(fields).
class OppositeMover : public Component {
public:
    // The authored field every mover has: speedMultiplier ({ "enabled": bool, "value": float }).
    template <class Builder>
    static void DescribeMover(Builder& fields) {
        fields.Field("speedMultiplier", &OppositeMover::speedMultiplier_);
    }

    virtual void SetMoveSpeed(bool isMoving, float moveSpeed) {
        isMoving_ = isMoving;
        moveSpeed_ = moveSpeed;
    }
    // Joins the movement manager's registry (once; a second call changes nothing).
    virtual void RegisterMovement();
    virtual void RemoveMover();

    bool IsMoving() const { return isMoving_; }
    float GetMoveSpeed() const { return moveSpeed_; }
    const FloatToggle& GetSpeedMultiplier() const { return speedMultiplier_; }
    void SetSpeedMultiplier(const FloatToggle& multiplier) { speedMultiplier_ = multiplier; }
    // World units per second along -z: the move speed, times the multiplier when it is enabled.
    float GetEffectiveSpeed() const {
        return speedMultiplier_.enabled ? moveSpeed_ * speedMultiplier_.value : moveSpeed_;
    }

protected:
    void FixedUpdate() override;
    // One physics step of `stepSeconds`: nothing unless play is running and the mover moves.
    virtual void MoveOnPhysicsStep(float stepSeconds);

    FloatToggle speedMultiplier_;
    bool isMoving_ = false;
    float moveSpeed_ = 0.0f;  // world units per second
};

}  // namespace Lumora
