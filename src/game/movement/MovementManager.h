#pragma once

#include "game/movement/MovementModeType.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Lumora {

class OppositeMover;
class PlayerBehavior;
class RoadData;

// Owns the level's movement mode and the registry of opposite movers.
//
// Minimal for now: it records the calls the level controller and the track elements make (mode,
// road width, position, registrations) so that levels can be loaded and cleared; the modes
// themselves, the drag input and the per-frame squad update come with the movement work.
class MovementManager : public Component {
public:
    // Shared by every manager, as the movers reach it without a reference.
    static void RegisterOppositeMover(OppositeMover& mover);
    static void RemoveOppositeMover(OppositeMover& mover);
    static bool IsRegistered(const OppositeMover& mover);
    // Registered movers that still exist.
    static size_t RegisteredCount();
    // Every mover stops, and so does the squad's running state.
    static void StopMoving();
    // Back to the state at program start.
    static void UnloadStatic();

    void SetPlayer(PlayerBehavior* player);
    // A fresh mode for a loaded level, bounded by the road's width.
    void Init(MovementModeType movementModeType, const RoadData& roadData);
    void ResetMovement();
    void SetInitialPosition(float z);

    bool HasMode() const { return hasMode_; }
    MovementModeType GetModeType() const { return modeType_; }
    float GetRoadWidth() const { return roadWidth_; }
    // x: side position, z: distance along the road.
    const Vec3& GetPosition() const { return position_; }

private:
    Ref<PlayerBehavior> player_;
    bool hasMode_ = false;
    MovementModeType modeType_ = MovementModeType::Classic;
    float roadWidth_ = 0.0f;
    Vec3 position_;
};

}  // namespace Lumora
