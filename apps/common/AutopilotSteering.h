#pragma once

#include "game/movement/MovementManager.h"
#include "game/track/GateBehavior.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/scene/ComponentSearch.h"

#include <vector>

namespace Lumora {

class World;

// What the autopilot sees of the track ahead, in the squad's frame: `ahead` is the distance along
// the road from the squad's front, `x` the side position.
struct TrackGate {
    float x = 0.0f;
    float ahead = 0.0f;
    float halfWidth = 1.0f;
    float score = 0.0f;       // what passing it is worth to the squad now (< 0: it hurts)
    float gainPerHit = 0.0f;  // how much the score grows with each bullet it takes
};

struct TrackObstacle {
    float x = 0.0f;
    float ahead = 0.0f;
    float halfWidth = 0.5f;
    float health = 0.0f;
};

struct TrackView {
    float squadX = 0.0f;
    float roadHalfWidth = 0.0f;
    float squadHalfWidth = 0.5f;
    // Seconds the squad needs per unit of road, and the bullets it lands per second in one lane.
    float secondsPerUnit = 0.1f;
    float hitsPerSecond = 3.0f;
    float damagePerHit = 1.0f;
    int squadSize = 1;
    std::vector<TrackGate> gates;
    std::vector<TrackObstacle> obstacles;
};

// Picks the side position to run at: the best gate of the next row (counting the hits an
// update-on-hit gate will take on the way, so a bad one that can be shot good is worth aiming at),
// away from obstacles the squad could not break before running into them.
class AutopilotSteering {
public:
    static constexpr float kRowTolerance = 0.5f;
    static constexpr float kLookAhead = 30.0f;

    static float ChooseTargetX(const TrackView& view);

    // The view of the live Game scene into `view` (its lists are reused, so a steady game
    // allocates nothing here); empty (no gates, no obstacles) when no level plays. The gates,
    // obstacles and movement manager found in the scene are kept until its tree changes.
    void Observe(World& world, TrackView& view);

private:
    ComponentSearch<MovementManager> movement_;
    ComponentSearch<GateBehavior> gates_;
    ComponentSearch<ObstacleBehavior> obstacles_;
};

}  // namespace Lumora
