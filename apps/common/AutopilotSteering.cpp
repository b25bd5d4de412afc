/*
 * Turns the live scene into a target x for the squad to run towards. Observe fills a TrackView
 * with the squad's width, speed and firepower and with the gates and obstacles, each placed by its
 * distance ahead of the foremost member. ChooseTargetX then works from that view alone: it picks a
 * gate of the nearest row, or a gap when every gate hurts, and moves off that lane if an obstacle
 * there cannot be shot down in time. The view must be refreshed by Observe before a choice, since
 * the choice itself never looks at the world.
 */
#include "AutopilotSteering.h"

#include "game/movement/MovementManager.h"
#include "game/movement/MovementMode.h"
#include "game/records/LevelElementData.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/PlayerBehavior.h"
#include "game/track/GateBehavior.h"
#include "game/track/NumericalGateBehavior.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Lumora {
namespace {

// Spacing of the candidate lanes, in world units: a road of half width 2 gives 17 of them. A gap
// is found only if one of these sampled positions fits in it.
constexpr float kLaneStep = 0.25f;
// How close a gate may come before the autopilot stops betting on shooting it good.
constexpr float kCommitDistance = 3.0f;
// Obstacles nearer than this are steered around when the squad cannot break them in time.
constexpr float kObstacleHorizon = 14.0f;

// Rough worth of one unit of each stat, so gates of different kinds compare; only the order
// matters, and squad members matter most.
float UnitWorth(GateType type) {
    // The ratios decide between gates: Money plus 100 scores 2 and loses to Damage plus 1, which
    // scores 6.
    switch (type) {
        case GateType::GiveCharacter: return 10.0f;
        case GateType::GiveWeapon: return 8.0f;
        case GateType::FireRate: return 6.0f;
        case GateType::Damage: return 6.0f;
        case GateType::Range: return 0.5f;
        case GateType::Health: return 0.3f;
        case GateType::Money: return 0.02f;
    }
    return 1.0f;
}

// The change an operation makes to `base`, not the result. With a base of 5, Multiply by 2 gives
// +5 and Divide by 2 gives -2.5.
float Effect(OperationType operation, float value, float base) {
    switch (operation) {
        case OperationType::Plus: return value;
        case OperationType::Minus: return -value;
        case OperationType::Multiply: return base * (value - 1.0f);
        // Dividing by zero is counted as losing the whole base, which keeps infinity out of the
        // scores.
        case OperationType::Divide: return value != 0.0f ? -base * (1.0f - 1.0f / value) : -base;
    }
    return 0.0f;
}

// Half the collider's width in world units. The absolute values keep a mirrored (negative) scale
// from giving a negative width, and a sphere takes its largest axis. `fallback` serves objects
// with neither collider.
float HalfWidthX(const GameObject& object, float fallback) {
    if (const auto* box = object.GetComponent<BoxCollider>()) {
        return 0.5f * std::fabs(box->size.x * object.GetTransform().GetLossyScale().x);
    }
    if (const auto* sphere = object.GetComponent<SphereCollider>()) {
        const Vec3 s = object.GetTransform().GetLossyScale();
        return sphere->radius * std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    }
    return fallback;
}

// Strict, so two spans that only touch at their edges do not overlap.
bool Overlaps(float x, float halfWidth, float otherX, float otherHalfWidth) {
    return std::fabs(x - otherX) < halfWidth + otherHalfWidth;
}

// Whether running at `x` hits an obstacle the squad cannot break before reaching it.
bool Blocked(const TrackView& view, float x) {
    for (const TrackObstacle& obstacle : view.obstacles) {
        // An obstacle up to half a unit behind the foremost member still counts, as the rest of
        // the squad may yet run into it.
        if (obstacle.ahead < -0.5f || obstacle.ahead > kObstacleHorizon) continue;
        if (!Overlaps(x, view.squadHalfWidth, obstacle.x, obstacle.halfWidth)) continue;
        // Each obstacle is judged as if it took all the fire. At 6 units ahead, 0.2 seconds per
        // unit, 4 hits per second and 2 damage per hit, it takes 9.6 damage: health 9 is passable,
        // health 10 blocks. Level with the squad or behind it, the time is 0, so any health left
        // blocks.
        const float seconds = std::max(0.0f, obstacle.ahead) * view.secondsPerUnit;
        const float damage = seconds * view.hitsPerSecond * view.damagePerHit;
        if (damage < obstacle.health) return true;
    }
    return false;
}

}  // namespace

float AutopilotSteering::ChooseTargetX(const TrackView& view) {
    const float half = std::max(0.0f, view.roadHalfWidth);
    // With no gate in reach the squad holds its lane, pulled back onto the road if it stands
    // outside.
    float target = std::clamp(view.squadX, -half, half);

    // The next row of gates: every gate within the tolerance of the nearest one ahead.
    float rowAhead = std::numeric_limits<float>::max();
    for (const TrackGate& gate : view.gates) {
        if (gate.ahead > -0.5f && gate.ahead < kLookAhead) rowAhead = std::min(rowAhead, gate.ahead);
    }
    // Still at its starting maximum when no gate lies in range, which skips the whole gate choice.
    if (rowAhead < kLookAhead) {
        float best = -std::numeric_limits<float>::max();
        const TrackGate* chosen = nullptr;
        for (const TrackGate& gate : view.gates) {
            if (std::fabs(gate.ahead - rowAhead) > kRowTolerance) continue;
            float worth = gate.score;
            // A gate at score -12 that gains 0.6 per hit, 13 units away, with 4 hits per second
            // and 0.2 seconds per unit, is expected to rise by 0.6 * 4 * 10 * 0.2 = 4.8, to -7.2.
            // Inside the commit distance only its present score counts.
            if (gate.ahead > kCommitDistance && gate.gainPerHit > 0.0f) {
                // Standing in its lane, the squad shoots it all the way there.
                worth += gate.gainPerHit * view.hitsPerSecond * (gate.ahead - kCommitDistance) * view.secondsPerUnit;
            }
            if (worth > best) {
                best = worth;
                chosen = &gate;
            }
        }
        if (chosen) {
            target = chosen->x;
            if (best < 0.0f) {
                // Every gate hurts: run through a gap of the row if it has one.
                float gapDistance = std::numeric_limits<float>::max();
                // The small tolerance lets the right edge be tested despite rounding in the
                // repeated additions. If no lane is clear, the target stays on the least harmful
                // gate.
                for (float x = -half; x <= half + 1e-4f; x += kLaneStep) {
                    bool covered = false;
                    for (const TrackGate& gate : view.gates) {
                        if (std::fabs(gate.ahead - rowAhead) <= kRowTolerance &&
                            Overlaps(x, view.squadHalfWidth, gate.x, gate.halfWidth)) {
                            covered = true;
                            break;
                        }
                    }
                    // Nearest to where the squad is now, not to the gate, to keep the sideways run
                    // short.
                    if (!covered && std::fabs(x - view.squadX) < gapDistance) {
                        gapDistance = std::fabs(x - view.squadX);
                        target = x;
                    }
                }
            }
        }
    }
    // A gate's centre may lie beyond the drivable width, so the target is clamped again.
    target = std::clamp(target, -half, half);
    if (!Blocked(view, target)) return target;

    // The nearest free lane to the wanted one; if every lane is blocked, keep the wanted one.
    float bestLane = target;
    float bestDistance = std::numeric_limits<float>::max();
    for (float x = -half; x <= half + 1e-4f; x += kLaneStep) {
        if (Blocked(view, x)) continue;
        // Measured from the wanted lane rather than from the squad, so a small sidestep can still
        // catch the chosen gate.
        if (std::fabs(x - target) < bestDistance) {
            bestDistance = std::fabs(x - target);
            bestLane = x;
        }
    }
    return bestLane;
}

void AutopilotSteering::Observe(World& world, TrackView& view) {
    // The vectors are moved out and back so that resetting the view keeps their allocated memory
    // from one decision to the next.
    std::vector<TrackGate> gatesSeen = std::move(view.gates);
    std::vector<TrackObstacle> obstaclesSeen = std::move(view.obstacles);
    gatesSeen.clear();
    obstaclesSeen.clear();
    view = TrackView();
    view.gates = std::move(gatesSeen);
    view.obstacles = std::move(obstaclesSeen);
    PlayerBehavior* squad = PlayerBehavior::Instance();
    const MovementMode* mode = MovementManager::GetCurrentMode();
    if (!squad || !mode) return;
    const MovementManager* movement = movement_.FirstActive(world);
    view.squadX = mode->Position().x;
    // Without a movement manager the width is 0, which leaves x 0 as the only lane.
    view.roadHalfWidth = movement ? 0.5f * movement->GetRoadWidth() : 0.0f;
    view.squadSize = static_cast<int>(std::max<size_t>(1, squad->GetCharactersCount()));
    // The squad's own advance and the track's movement towards it add up: 6 and 2 units per second
    // close at 8, or 0.125 seconds per unit.
    const float closing = (mode->ModeData().ForwardSpeed() > 0.0f && mode->ModeData().ForwardMovementEnabled()
                               ? mode->ModeData().ForwardSpeed()
                               : 0.0f) +
                          (mode->ModeData().ObstaclesMovementEnabled() ? mode->ModeData().ObstaclesMovementSpeed() : 0.0f);
    // Near standstill a fixed 10 seconds per unit replaces a division by almost zero.
    view.secondsPerUnit = closing > 0.1f ? 1.0f / closing : 10.0f;
    const PlayerStats& stats = squad->GetPlayerStats();
    view.damagePerHit = std::max(0.1f, stats.Damage());
    // One lane meets the shots of about half the squad, each firing its volleys.
    view.hitsPerSecond = std::max(0.5f, stats.FireRate()) * std::max(1.0f, 0.5f * static_cast<float>(view.squadSize));
    view.squadHalfWidth = 0.4f;

    // The squad is as wide as its formation: every member must clear an obstacle.
    float squadFront = squad->GetTransform().GetPosition().z;
    float spread = 0.0f;
    for (const Ref<CharacterBehavior>& member : squad->GetCharacterRefs()) {
        CharacterBehavior* character = member.Get();
        if (!character) continue;
        const Vec3 at = character->GetTransform().GetPosition();
        squadFront = std::max(squadFront, at.z);
        spread = std::max(spread, std::fabs(at.x - view.squadX));
    }
    // The widest member sets both sides: with members 0.3 to the left and 1.1 to the right, the
    // half width becomes 1.5. The front and the squad size must be settled before the searches
    // below, which use them.
    view.squadHalfWidth += spread;

    gates_.ForEachActive(world, [&](const GateBehavior& gate) {
        const GateLevelData* data = gate.GetData();
        if (!data || !gate.IsInited() || !gate.CanBePickedUp()) return;
        const Vec3 at = gate.GetTransform().GetPosition();
        TrackGate seen;
        seen.x = at.x;
        seen.ahead = at.z - squadFront;
        seen.halfWidth = HalfWidthX(gate.GetGameObject(), 1.0f);
        const float worth = UnitWorth(data->GetGateType());
        switch (data->GetGateType()) {
            case GateType::GiveCharacter:
                // A fixed number of characters takes precedence over the operation. Otherwise the
                // present squad is the base: Multiply by 2 with 5 members scores 10 * 5 = 50.
                seen.score = worth * (data->GetCharactersAmount() != 0 ? static_cast<float>(data->GetCharactersAmount())
                                                                        : Effect(data->GetOperationType(), data->GetNumericalValue(),
                                                                                 static_cast<float>(view.squadSize)));
                break;
            case GateType::GiveWeapon: seen.score = worth; break;
            default: {
                // A gate shot on the way shows its new value: judge what it says now, not what
                // the level authored.
                const auto* numerical = gate.As<NumericalGateBehavior>();
                const OperationType operation = numerical ? numerical->GetOperationType() : data->GetOperationType();
                const float value = numerical ? numerical->GetValue() : data->GetNumericalValue();
                // Measured against a base of 1, so Multiply by 3 counts as two units of the stat.
                seen.score = worth * Effect(operation, value, 1.0f);
                const bool updates = numerical ? numerical->GetUpdateOnHit() : data->GetUpdateOnHit();
                const float step = numerical ? numerical->GetStep() : data->GetStep();
                if (updates && step > 0.0f) seen.gainPerHit = worth * step;
                break;
            }
        }
        view.gates.push_back(seen);
    });
    obstacles_.ForEachActive(world, [&](const ObstacleBehavior& obstacle) {
        if (!obstacle.GetLevelData() || obstacle.GetHealth() <= 0.0f) return;
        const Vec3 at = obstacle.GetTransform().GetPosition();
        // Filled by position, so the order here must match the fields of TrackObstacle.
        view.obstacles.push_back({at.x, at.z - squadFront, HalfWidthX(obstacle.GetGameObject(), 0.5f), obstacle.GetHealth()});
    });
}

}  // namespace Lumora
