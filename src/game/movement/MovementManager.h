#pragma once

#include "game/movement/MovementModeDatabase.h"
#include "game/records/MovementModeType.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace Lumora {

class IMovementReceiver;
class InputHandler;
class MovementMode;
class OppositeMover;
class RoadData;

// The squad's motion: owns the current movement mode, feeds it the drags of the in-game page's
// input handler, steps it each frame of play and hands its position to the squad, and keeps the
// registry of opposite movers, which get their speed from the mode when they register.
//
// The mode, the squad and the registry are shared by every manager of an engine (movers reach
// them without a reference, through the current engine). A manager resets them when it is
// created; the one that last built a mode (Init) steps it, and only its destruction drops the
// mode and empties the registry, so a scene loaded anew keeps the state its own manager set up.
//
// The mode records are read when the manager is created from
// <content>/movement/MovementModeDatabase.json (see MovementModeContent), unless a database was
// given with SetDatabase. Main thread only.
class MovementManager : public Component {
public:
    // Steps on the frame only.
    MovementManager() : Component(kTickUpdate) {}

    // Shared operations.
    // Adds a mover once and gives it the current mode's element speed.
    static void RegisterOppositeMover(OppositeMover& mover);
    // Absent movers are ignored.
    static void RemoveOppositeMover(OppositeMover& mover);
    static bool IsRegistered(const OppositeMover& mover);
    // Registered movers that still exist.
    static size_t RegisteredCount();
    // Every registered mover stops, and so does the squad's running state.
    static void StopMoving();
    // The mode of the loaded level, or null.
    static MovementMode* GetCurrentMode();
    // The type the last Init asked for, with or without a record of it (the loaded level's
    // mode); Classic before any, and again once a new manager is created.
    static MovementModeType GetLevelModeType();
    static IMovementReceiver* GetPlayer();

    // Whether play is running (GameplayState::IsActive): the squad and the movers only
    // move then. A tool or test that runs movement without the game flow may set it; nothing
    // resets it but another call with std::nullopt.
    static bool IsGameplayActive();
    static void OverrideGameplayActive(std::optional<bool> active);

    void SetDatabase(std::shared_ptr<const MovementModeDatabase> database) { database_ = std::move(database); }
    const MovementModeDatabase* GetDatabase() const { return database_.get(); }
    // The handler drags come from when the in-game page offers none (tests, tools). The page's
    // handler, when there is one, replaces it at the next Init.
    void SetInputHandler(InputHandler* handler);
    InputHandler* GetInputHandler() const;
    bool IsInitialised() const { return isInitialised_; }

    // The squad, once, from the level controller.
    void SetPlayer(IMovementReceiver* player);
    // A fresh mode for a loaded level, bounded by the road's width (half to each side).
    void Init(MovementModeType movementModeType, const RoadData& roadData);
    void Init(MovementModeType movementModeType, float roadWidth);
    // The mode's position back to the origin (level start and unload).
    void ResetMovement();
    // The mode's position to the centre line at `z` along the road (level start).
    void SetInitialPosition(float z);

    // The current mode, read through the manager.
    bool HasMode() const { return GetCurrentMode() != nullptr; }
    // The current mode's type; without a mode, the type last asked of Init.
    MovementModeType GetModeType() const;
    // Distance between the mode's bounds; 0 without a mode.
    float GetRoadWidth() const;
    // x: side position, z: distance along the road; the origin without a mode.
    Vec3 GetPosition() const;

protected:
    void Awake() override;
    // Steps the mode and places the squad, while play is running.
    void Update() override;
    void OnDestroy() override;

private:
    void Initialise();
    void LoadDatabaseIfMissing();
    InputHandler* FindPageInputHandler() const;
    void SubscribeTo(InputHandler* handler);
    void Unsubscribe();
    std::unique_ptr<MovementMode> CreateMovementMode(MovementModeType modeType, float roadWidth);

    std::shared_ptr<const MovementModeDatabase> database_;
    Ref<InputHandler> inputHandler_;
    Ref<InputHandler> subscribedHandler_;
    uint32_t dragListener_ = 0;
    MovementModeType requestedType_ = MovementModeType::Classic;
    bool isInitialised_ = false;
    bool warnedNoInputHandler_ = false;
};

}  // namespace Lumora
