#pragma once

#include "game/movement/MovementModeData.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace Lumora {

class OppositeMover;

// Where the squad is on the road under one movement mode: x is the side shift from the road's
// centre line (kept within the road), z the distance along the road; y is never changed here.
// Owned by the movement manager, one per loaded level.
class MovementMode {
public:
    explicit MovementMode(const MovementModeData& modeData) : modeData_(modeData) {}
    virtual ~MovementMode() = default;

    const MovementModeData& ModeData() const { return modeData_; }
    const Vec3& Position() const { return position_; }
    void SetPosition(const Vec3& position) { position_ = position; }

    // One scaled drag (screen fractions times the drag sensitivity).
    virtual void ProcessPointerInput(Vec2 delta) = 0;
    // The per-frame step, `frameSeconds` of scaled time.
    virtual void Update(float frameSeconds) = 0;
    // Gives a mover this mode's element speed.
    virtual void UpdateOppositeMover(OppositeMover& mover);
    virtual void Reset() { position_ = Vec3(); }

private:
    MovementModeData modeData_;
    Vec3 position_;
};

// A mode whose side shift is bounded by the road: both modes are.
class RoadMovementMode : public MovementMode {
public:
    using MovementMode::MovementMode;

    // The bounds are half the width either side of the centre line.
    void SetRoadWidth(float width) {
        leftBoundary_ = -0.5f * width;
        rightBoundary_ = 0.5f * width;
    }
    float LeftBoundary() const { return leftBoundary_; }
    float RightBoundary() const { return rightBoundary_; }

    // The drag moves the side shift one to one, with no smoothing or speed limit, and stops at
    // the road's edge: a drag back then moves inward at once, as nothing past the edge is kept.
    void ProcessPointerInput(Vec2 delta) override;

private:
    float leftBoundary_ = 0.0f;
    float rightBoundary_ = 0.0f;
};

// The squad runs forward at the mode's speed.
class ClassicMovementMode : public RoadMovementMode {
public:
    using RoadMovementMode::RoadMovementMode;
    // The speed counts whether or not its flag is set; the flag only decides whether the squad
    // shows its running state.
    void Update(float frameSeconds) override;
};

// The squad stays where it is along the road; the track comes towards it.
class SidewaysMovementMode : public RoadMovementMode {
public:
    using RoadMovementMode::RoadMovementMode;
    void Update(float /*frameSeconds*/) override {}
};

}  // namespace Lumora
