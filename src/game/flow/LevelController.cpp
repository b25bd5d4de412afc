/*
 * Carries one level from its catalogue record into play and back to the pools. Init builds the
 * skins manager and the spawner and hooks up the squad; LoadLevel then picks a record and spawns
 * it, ShowIdleSquad or StartLevel puts a squad on it, and UnloadLevel or DestroyLevel clears it.
 * Results travel back through callbacks: a lost squad, a crossed finish or the bonus stage ends in
 * a GameController call or a change of stageId_, which decides what the next squad loss means. The
 * static accessors find the controller through the current engine.
 */
#include "game/flow/LevelController.h"

#include "core/camera/CameraController.h"
#include "core/camera/VirtualCameraCase.h"
#include "core/pool/PoolManager.h"
#include "game/flow/GameController.h"
#include "game/level/LevelContent.h"
#include "game/level/LevelSpawner.h"
#include "game/level/SkinsManager.h"
#include "game/movement/MovementManager.h"
#include "game/records/LevelsDatabase.h"
#include "game/squad/ISkinsProvider.h"
#include "game/squad/PlayerBehavior.h"
#include "game/stage/BonusStageBehavior.h"
#include "game/stage/FirstStageFinishBehavior.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"

#include <string>

namespace Lumora {
namespace {

// The controller Init registered, per engine.
struct LevelControllerState {
    Ref<LevelController> instance;
};

}  // namespace

LevelController::LevelController() = default;
LevelController::~LevelController() = default;

void LevelController::Describe(FieldBuilder<LevelController>& fields) {
    fields.Field("playerBehavior", &LevelController::playerBehavior_)
        .Field("movementManager", &LevelController::movementManager_);
}

void LevelController::SetPlayerBehavior(PlayerBehavior* player) { playerBehavior_ = Ref<PlayerBehavior>(player); }
void LevelController::SetMovementManager(MovementManager* manager) { movementManager_ = Ref<MovementManager>(manager); }

LevelController* LevelController::Instance() { return Engine::CurrentService<LevelControllerState>().instance.Get(); }

const LevelsDatabase* LevelController::GetDatabase() {
    LevelController* controller = Instance();
    return controller ? controller->database_.get() : nullptr;
}

// Null as well until Init has created the spawner, so callers need Init to have run and not just a
// controller to exist.
LevelSpawner* LevelController::GetLevelSpawner() {
    LevelController* controller = Instance();
    return controller ? controller->levelSpawner_.get() : nullptr;
}

SkinsManager* LevelController::GetSkinsManager() {
    LevelController* controller = Instance();
    return controller ? controller->skinsManager_.get() : nullptr;
}

MovementManager* LevelController::GetMovementManager() {
    LevelController* controller = Instance();
    return controller ? controller->movementManager_.Get() : nullptr;
}

const LevelData* LevelController::GetLevelData() {
    LevelController* controller = Instance();
    return controller ? controller->levelData_ : nullptr;
}

bool LevelController::IsLevelLoaded() {
    LevelController* controller = Instance();
    return controller && controller->levelLoaded_;
}

// Without a controller this reads 1, the same as a level that has just begun.
int32_t LevelController::GetStageId() {
    LevelController* controller = Instance();
    return controller ? controller->stageId_ : 1;
}

void LevelController::ReachedSecondStage() {
    if (LevelController* controller = Instance()) controller->stageId_ = 2;
}

// With 10 levels, number 3 gives index 3, number -1 gives 0, and number 10 gives 9, or a random
// index when randomize is set. The negative test must come before the cast to size_t, which would
// turn -1 into a huge number.
size_t LevelController::ChooseLevelIndex(int levelId, size_t levelCount, bool randomize, Random& random) {
    if (levelId < 0) return 0;
    if (static_cast<size_t>(levelId) < levelCount) return static_cast<size_t>(levelId);
    // Relies on the upper bound being excluded: for 10 levels the draw is 0 to 9, and a 10 would
    // index past the end.
    if (randomize) return static_cast<size_t>(random.Range(0, static_cast<int>(levelCount)));
    // For a count of 0 this would wrap to the largest size_t, which is why LoadLevel rejects an
    // empty list before it calls.
    return levelCount - 1;
}

// Expects the squad, the movement manager and the two game settings to be set already, since it
// passes them on here. Each call makes a new skins manager and spawner.
void LevelController::Init() {
    // Registered first, because the static accessors, and through them the skins locator installed
    // below, resolve to this instance.
    Engine::CurrentService<LevelControllerState>().instance = Ref<LevelController>(this);
    skinsManager_ = std::make_unique<SkinsManager>();
    levelSpawner_ = std::make_unique<LevelSpawner>();
    // Whichever controller the engine has now: the squad and the track take from its manager.
    ISkinsProvider::InstallLocator([]() -> ISkinsProvider* { return GetSkinsManager(); });

    Engine* engine = Engine::Of(GetWorld());
    if (engine && !PoolManager::GetWorld()) PoolManager::Init(GetWorld(), engine->GetTemplates());
    // A database given through SetDatabase wins; the content folder is read only when there is
    // none.
    if (!database_) {
        if (engine) {
            LevelsDatabaseLoad load = LoadLevelContent(engine->GetSettings().contentFolder, engine->GetTemplates());
            database_ = std::shared_ptr<const LevelsDatabase>(std::move(load.database));
        } else {
            Log::Error("[LevelController]: no levels database and no engine to load one from; there are no levels");
            // An empty catalogue instead of null keeps the dereference below valid, and LoadLevel
            // then reports that there are no levels.
            database_ = std::make_shared<const LevelsDatabase>();
        }
    }

    // The order follows the dependencies: the skins manager needs the catalogue, and the spawner
    // takes the skins manager.
    skinsManager_->Init(*database_);
    levelSpawner_->Init(*skinsManager_);
    PlayerBehavior* player = playerBehavior_.Get();
    if (player) {
        player->Init(invulnerabilityAfterRevive_);
        // Drops the listener of an earlier Init, so that one loss is not reported twice.
        StopListeningToSquad();
        // The callback holds a Ref instead of a bare this, so a loss raised after the controller
        // is gone does nothing.
        squadLostListener_ = player->OnSquadLost().AddListener([self = Ref<LevelController>(this)] {
            if (LevelController* controller = self.Get()) controller->OnSquadLost();
        });
        // Remembered apart from playerBehavior_, which SetPlayerBehavior may change later; the
        // listener must be removed from the squad it was added to.
        listenedSquad_ = Ref<PlayerBehavior>(player);
    }
    if (MovementManager* movement = movementManager_.Get()) movement->SetPlayer(player);
    levelLoaded_ = false;
}

void LevelController::OnDestroy() { StopListeningToSquad(); }

// Can be called repeatedly: after the first call the Ref is empty, so no second removal is tried.
void LevelController::StopListeningToSquad() {
    if (PlayerBehavior* squad = listenedSquad_.Get()) squad->OnSquadLost().RemoveListener(squadLostListener_);
    listenedSquad_.Reset();
    squadLostListener_ = 0;
}

void LevelController::OnSquadLost() {
    if (stageId_ == 1) {
        GameController::OnGameFail();
    } else {
        GameController::OnLevelComplete();
    }
}

// Must run after SpawnLevel, because it reads the finishes and the bonus stage from the spawner.
void LevelController::ListenToLevel() {
    // The finishes drop these with their next Init; the bonus stage goes with its level.
    for (const Ref<FirstStageFinishBehavior>& finish : levelSpawner_->GetFinishes()) {
        // Several finishes may each report a crossing; that does no harm, as each one just sets
        // the stage to 2 again.
        if (FirstStageFinishBehavior* f = finish.Get()) f->OnFinishReached().AddListener([] { ReachedSecondStage(); });
    }
    if (BonusStageBehavior* stage = levelSpawner_->GetBonusStage()) {
        stage->OnChestReached().AddListener([] { GameController::OnChestReached(); });
        stage->OnLevelCompleted().AddListener([] { GameController::OnLevelComplete(); });
    }
}

void LevelController::Start() {
    // A scene without a camera (the headless level check) has nothing to aim.
    if (!CameraController::GetInstance()) return;
    if (PlayerBehavior* player = playerBehavior_.Get()) CameraController::SetMainTarget(&player->GetGameObject());
}

// Unloads, chooses a record, checks its road, and only then spawns. A missing road is found before
// anything is spawned, so those early returns leave nothing to take back and IsLevelLoaded stays
// false.
void LevelController::LoadLevel(int levelId) {
    Log::Info("------------加载下一关" + std::to_string(levelId));
    UnloadLevel();
    if (!database_ || database_->GetLevels().empty()) {
        Log::Error("There are no levels in the Level Database!");
        return;
    }
    const auto& levels = database_->GetLevels();
    const size_t index =
        ChooseLevelIndex(levelId, levels.size(), randomizeLevelsAfterReachingLast_, GetWorld().GetRandom());
    levelIndex_ = static_cast<int>(index);
    // Points into the catalogue's own list, so it lasts only as long as database_ keeps that
    // catalogue.
    levelData_ = &levels[index];
    const LevelData& level = *levelData_;

    if (level.GetRoadsData().empty()) {
        Log::Error("There are no Roads elements in the level #" + std::to_string(index) + "!");
        return;
    }
    // The last road listed sets the movement bounds: for entries A, B and C, the record of C is
    // used.
    const std::string& roadId = level.GetRoadsData().back().GetId();
    const RoadData* road = database_->GetRoadData(roadId);
    if (!road) {
        // Without its record the road has no width to bound the squad by.
        Log::Error("There are no Road Data with '" + roadId + "' id in the database!");
        return;
    }
    MovementManager* movement = movementManager_.Get();
    if (movement) movement->Init(level.GetMovementMode(), *road);
    levelSpawner_->SpawnLevel(level);
    ListenToLevel();
    // Set only once the level is spawned, since ShowIdleSquad and the load check take it as proof
    // that a level stands.
    levelLoaded_ = true;
    PlayerBehavior* player = playerBehavior_.Get();
    if (player) player->SetInitialPosition(level.GetPlayerSpawnPositionZ());

    const CameraData* camera = database_->GetCameraData(level.GetCameraDataId());
    if (!camera) {
        Log::Error("There are no Camera Data with '" + level.GetCameraDataId() + "' id in the database!");
        return;
    }
    // Without an active virtual camera only the aiming is skipped; the squad still gets its
    // sideways setting below.
    if (VirtualCameraCase* virtualCamera = CameraController::ActiveVirtualCamera()) {
        virtualCamera->SetFollowOffset(camera->GetFollowOffset());
        virtualCamera->SetTrackedObjectOffset(camera->GetObjectOffset());
        virtualCamera->SetFov(camera->GetFov());
    }
    Log::Info(std::string("是否当前为横向") + (camera->IsMovingSideways() ? "True" : "False"));
    if (player) player->SetShouldMoveSideways(camera->IsMovingSideways());
    stageId_ = 1;
    Log::Info("当前加载关卡" + std::to_string(index));
}

void LevelController::ShowIdleSquad() {
    // Both tests count: UnloadLevel keeps levelData_, so the record alone does not show that a
    // level is standing.
    if (!levelLoaded_ || !levelData_) return;
    if (PlayerBehavior* player = playerBehavior_.Get()) player->StandIdle(levelData_->GetCharacterType());
}

void LevelController::StartLevel() {
    if (!levelData_) {
        Log::Error("[LevelController]: StartLevel without a level; load one first");
        return;
    }
    if (MovementManager* movement = movementManager_.Get()) {
        // Reset comes before the position, so that the spawn point is what movement starts the run
        // with.
        movement->ResetMovement();
        movement->SetInitialPosition(levelData_->GetPlayerSpawnPositionZ());
    }
    if (PlayerBehavior* player = playerBehavior_.Get()) {
        // Removes the squad that ShowIdleSquad may have left standing before the one for the run
        // is made.
        player->Clear();
        player->StartLevel(levelData_->GetCharacterType());
    }
}

// Acts on the squad alone: the level is not respawned and stageId_ is not changed here, so play
// goes on in the stage it had reached.
void LevelController::Revive() {
    if (!levelData_) return;
    if (PlayerBehavior* player = playerBehavior_.Get()) player->Revive(levelData_->GetCharacterType());
}

// The null test lets it run before Init has made a spawner. levelData_ and levelIndex_ are kept,
// so GetLevelData still gives the last chosen record afterwards.
void LevelController::UnloadLevel() {
    if (levelSpawner_) levelSpawner_->Clear();
    if (MovementManager* movement = movementManager_.Get()) movement->ResetMovement();
    if (PlayerBehavior* player = playerBehavior_.Get()) player->Clear();
    levelLoaded_ = false;
}

void LevelController::DestroyLevel() {
    // The spawner is cleared before the pools are unloaded, so its elements go back while their
    // pools still exist.
    if (levelSpawner_) levelSpawner_->Clear();
    if (skinsManager_) skinsManager_->Unload();
    if (PlayerBehavior* player = playerBehavior_.Get()) player->Clear();
    levelLoaded_ = false;
}

}  // namespace Lumora
