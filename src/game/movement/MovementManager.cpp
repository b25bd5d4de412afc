#include "game/movement/MovementManager.h"

#include "core/ui/UIController.h"
#include "game/movement/IInputHandlerOwner.h"
#include "game/movement/IMovementReceiver.h"
#include "game/movement/InputHandler.h"
#include "game/movement/MovementMode.h"
#include "game/movement/MovementModeContent.h"
#include "game/movement/OppositeMover.h"
#include "game/records/ContentData.h"
#include "game/records/GamePages.h"
#include "game/records/GameplayState.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace Lumora {
namespace {

constexpr const char* kPrefix = "[MovementManager]: ";

// What the managers of one engine share.
struct SharedState {
    std::unique_ptr<MovementMode> mode;
    Ref<IMovementReceiver> player;
    std::vector<Ref<OppositeMover>> movers;  // registration order, no duplicates; empty slots skipped
    // Where each registered mover stands in `movers`, so that a level of thousands of elements
    // registers and removes each in constant time.
    std::unordered_map<uint64_t, size_t> moverSlots;  // by SlotKey
    Ref<MovementManager> owner;               // the manager that built `mode`
    MovementModeType levelModeType = MovementModeType::Classic;  // asked of the last Init
    std::optional<bool> gameplayActive;       // set by tools and tests only
};

SharedState& Shared() { return Engine::CurrentService<SharedState>(); }

uint64_t SlotKey(const Ref<OppositeMover>& mover) {
    const HandleId id = mover.GetHandleId();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

void ForgetMovers(SharedState& state) {
    state.movers.clear();
    state.moverSlots.clear();
}

// A mover destroyed without leaving the registry must not be reached through it; removed movers
// leave empty slots. Both go here, once they are as many as the rest (so each costs a constant).
void DropDestroyedMovers(SharedState& state, bool always = false) {
    if (!always && state.movers.size() < 2 * state.moverSlots.size() + 16) return;
    std::erase_if(state.movers, [](const Ref<OppositeMover>& m) { return !m.Get(); });
    state.moverSlots.clear();
    for (size_t i = 0; i < state.movers.size(); ++i) state.moverSlots[SlotKey(state.movers[i])] = i;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Shared operations

void MovementManager::RegisterOppositeMover(OppositeMover& mover) {
    SharedState& state = Shared();
    DropDestroyedMovers(state);
    if (IsRegistered(mover)) return;
    state.movers.emplace_back(&mover);
    state.moverSlots[SlotKey(state.movers.back())] = state.movers.size() - 1;
    // Elements register after Init built the mode; without one (a level whose mode has no
    // record) the mover keeps the speed it has.
    if (MovementMode* mode = state.mode.get()) mode->UpdateOppositeMover(mover);
}

void MovementManager::RemoveOppositeMover(OppositeMover& mover) {
    SharedState& state = Shared();
    auto it = state.moverSlots.find(SlotKey(Ref<OppositeMover>(&mover)));
    if (it == state.moverSlots.end()) return;
    state.movers[it->second].Reset();
    state.moverSlots.erase(it);
}

bool MovementManager::IsRegistered(const OppositeMover& mover) {
    const SharedState& state = Shared();
    auto it = state.moverSlots.find(SlotKey(Ref<OppositeMover>(const_cast<OppositeMover*>(&mover))));
    return it != state.moverSlots.end() && state.movers[it->second].Get() == &mover;
}

size_t MovementManager::RegisteredCount() {
    SharedState& state = Shared();
    DropDestroyedMovers(state, true);
    return state.movers.size();
}

void MovementManager::StopMoving() {
    SharedState& state = Shared();
    DropDestroyedMovers(state);
    // Indexes: a mover's SetMoveSpeed may register or remove movers.
    for (size_t i = 0; i < state.movers.size(); ++i) {
        if (OppositeMover* mover = state.movers[i].Get()) mover->SetMoveSpeed(false, 0.0f);
    }
    // Once, after the movers, so the squad also stops running when nothing is registered.
    if (IMovementReceiver* player = state.player.Get()) player->SetIsMovingForward(false);
}

MovementMode* MovementManager::GetCurrentMode() { return Shared().mode.get(); }

MovementModeType MovementManager::GetLevelModeType() { return Shared().levelModeType; }

IMovementReceiver* MovementManager::GetPlayer() { return Shared().player.Get(); }

bool MovementManager::IsGameplayActive() {
    if (const std::optional<bool>& active = Shared().gameplayActive) return *active;
    return GameplayState::IsActive();
}

void MovementManager::OverrideGameplayActive(std::optional<bool> active) { Shared().gameplayActive = active; }

// ---------------------------------------------------------------------------------------------
// The manager

void MovementManager::Initialise() {
    isInitialised_ = true;
    SharedState& state = Shared();
    state.mode.reset();
    state.owner.Reset();
    state.player.Reset();
    ForgetMovers(state);
    state.levelModeType = MovementModeType::Classic;
}

void MovementManager::Awake() {
    if (!isInitialised_) Initialise();
    // Read now, so that broken mode records are reported when the game starts.
    LoadDatabaseIfMissing();
}

void MovementManager::LoadDatabaseIfMissing() {
    if (database_) return;
    // A world without an engine (tools, tests) reads the content folder the engine would.
    const Engine* engine = Engine::Of(GetWorld());
    const std::filesystem::path folder = engine ? engine->GetSettings().contentFolder : EngineSettings{}.contentFolder;
    MovementModeContentLoad load = MovementModeContent::Load(folder);
    if (!load.Ok()) Log::Error(std::string(kPrefix) + "the movement mode records have problems (above)");
    database_ = std::move(load.database);
}

void MovementManager::SetPlayer(IMovementReceiver* player) {
    if (!isInitialised_) Initialise();
    SharedState& state = Shared();
    state.player = Ref<IMovementReceiver>(player);
    if (player && state.mode) player->SetIsMovingForward(state.mode->ModeData().ForwardMovementEnabled());
}

void MovementManager::Init(MovementModeType movementModeType, const RoadData& roadData) {
    Init(movementModeType, roadData.GetRoadWidth());
}

void MovementManager::Init(MovementModeType movementModeType, float roadWidth) {
    if (!isInitialised_) Initialise();
    if (InputHandler* pageHandler = FindPageInputHandler()) inputHandler_ = Ref<InputHandler>(pageHandler);
    SubscribeTo(inputHandler_.Get());
    requestedType_ = movementModeType;
    SharedState& state = Shared();
    state.levelModeType = movementModeType;
    state.mode = CreateMovementMode(movementModeType, roadWidth);
    state.owner = Ref<MovementManager>(this);
}

std::unique_ptr<MovementMode> MovementManager::CreateMovementMode(MovementModeType modeType, float roadWidth) {
    LoadDatabaseIfMissing();
    const MovementModeData* data = database_ ? database_->GetModeData(modeType) : nullptr;
    if (!data) {
        Log::Error(std::string(kPrefix) + "there is no movement mode record of type " + MovementModeTypeName(modeType) +
                   "; the squad and the track do not move in this level");
        return nullptr;
    }
    if (IMovementReceiver* player = Shared().player.Get()) player->SetIsMovingForward(data->ForwardMovementEnabled());

    std::unique_ptr<RoadMovementMode> mode;
    switch (modeType) {
        case MovementModeType::Sideways: mode = std::make_unique<SidewaysMovementMode>(*data); break;
        case MovementModeType::Classic: mode = std::make_unique<ClassicMovementMode>(*data); break;
    }
    if (!mode) {
        Log::Error(std::string(kPrefix) + "movement mode " + MovementModeTypeName(modeType) + " has no behaviour");
        return nullptr;
    }
    mode->SetRoadWidth(roadWidth);
    return mode;
}

InputHandler* MovementManager::FindPageInputHandler() const {
    const auto* owner = dynamic_cast<const IInputHandlerOwner*>(UIController::FindPage(GamePages::kGame));
    return owner ? owner->GetInputHandler() : nullptr;
}

void MovementManager::SetInputHandler(InputHandler* handler) { inputHandler_ = Ref<InputHandler>(handler); }

InputHandler* MovementManager::GetInputHandler() const { return inputHandler_.Get(); }

void MovementManager::SubscribeTo(InputHandler* handler) {
    if (!handler) {
        if (!warnedNoInputHandler_) {
            Log::Warning(std::string(kPrefix) + "the in-game page has no input handler; drags do not move the squad");
            warnedNoInputHandler_ = true;
        }
        return;
    }
    // A level loaded again without the scene being rebuilt must not add a second subscription:
    // every drag would then count twice.
    if (subscribedHandler_.Get() == handler) return;
    Unsubscribe();
    // A handle, not `this`: the handler may outlive the manager.
    dragListener_ = handler->OnPointerDragged.AddListener([self = Ref<MovementManager>(this)](Vec2 delta) {
        if (!self) return;
        if (MovementMode* mode = Shared().mode.get()) mode->ProcessPointerInput(delta);
    });
    subscribedHandler_ = Ref<InputHandler>(handler);
}

void MovementManager::Unsubscribe() {
    if (InputHandler* handler = subscribedHandler_.Get()) handler->OnPointerDragged.RemoveListener(dragListener_);
    subscribedHandler_.Reset();
    dragListener_ = 0;
}

void MovementManager::ResetMovement() {
    if (MovementMode* mode = Shared().mode.get()) mode->Reset();
}

void MovementManager::SetInitialPosition(float z) {
    if (MovementMode* mode = Shared().mode.get()) mode->SetPosition(Vec3(0.0f, 0.0f, z));
}

MovementModeType MovementManager::GetModeType() const {
    const MovementMode* mode = Shared().mode.get();
    return mode ? mode->ModeData().MovementModeTyple() : requestedType_;
}

float MovementManager::GetRoadWidth() const {
    const auto* mode = dynamic_cast<const RoadMovementMode*>(Shared().mode.get());
    return mode ? mode->RightBoundary() - mode->LeftBoundary() : 0.0f;
}

Vec3 MovementManager::GetPosition() const {
    const MovementMode* mode = Shared().mode.get();
    return mode ? mode->Position() : Vec3();
}

void MovementManager::Update() {
    SharedState& state = Shared();
    // Only the manager that built the mode steps it, so it advances once per frame.
    if (state.owner.Get() != this || !state.mode || !IsGameplayActive()) return;
    state.mode->Update(GetWorld().GetTime().DeltaTime());
    if (IMovementReceiver* player = state.player.Get()) player->UpdatePosition(state.mode->Position());
}

void MovementManager::OnDestroy() {
    Unsubscribe();
    SharedState& state = Shared();
    // A manager of a scene loaded anew has taken the shared state over: leave it to that one.
    // (This manager's own handle already reads as empty here.)
    if (MovementManager* owner = state.owner.Get(); owner && owner != this) return;
    state.mode.reset();
    state.owner.Reset();
    ForgetMovers(state);
}

}  // namespace Lumora
