#pragma once

#include "core/types/FloatToggle.h"
#include "core/types/SimpleCallback.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Lumora {

template <class T>
class FieldBuilder;
class LevelData;
class LevelSpawner;
class LevelsDatabase;
class MovementManager;
class PlayerBehavior;
class Random;
class SkinsManager;

// Owns the level lifecycle: picks the level record for a level number, builds it through the
// spawner, places the squad, sets the movement mode and the camera; starts, revives, unloads
// and destroys the level; and knows whether play is in stage 1 or 2. Creates and owns the skins
// manager and the spawner. One per game scene, driven by the game controller; everyone else
// reaches it through the static accessors, which read the current engine's controller and read
// empty while there is none.
//
// The modules below the flow learn of it only through what it hands them: its skins manager as
// the engine's ISkinsProvider (installed at Init), and it listens to what they raise. The squad's
// loss (PlayerBehavior::OnSquadLost) fails the level in stage 1 and completes it in stage 2; a
// squad member crossing a first-stage finish it spawned moves play to stage 2; the bonus stage's
// chest and completion go on to the game controller (OnChestReached, OnLevelComplete).
class LevelController : public Component {
public:
    LevelController();
    ~LevelController() override;

    // Authored fields: playerBehavior (PlayerBehavior), movementManager (MovementManager).
    static void Describe(FieldBuilder<LevelController>& fields);

    // Set before Init. Without a database, Init loads and checks the catalogue from the
    // engine's content folder, logging every problem.
    void SetDatabase(std::shared_ptr<const LevelsDatabase> database) { database_ = std::move(database); }
    void SetPlayerBehavior(PlayerBehavior* player);
    void SetMovementManager(MovementManager* manager);
    PlayerBehavior* GetPlayerBehavior() const { return playerBehavior_.Get(); }
    // The game settings' choice for level numbers past the last level: the game controller
    // sets it from GameData::RandomizeLevelsAfterReachingLast before Init; off by default (so
    // off for the headless level check, which has no game settings).
    void SetRandomizeLevelsAfterReachingLast(bool randomize) { randomizeLevelsAfterReachingLast_ = randomize; }
    // The game settings' invulnerability after a revive, for the squad (the game controller
    // passes it before Init); off by default.
    void SetInvulnerabilityAfterRevive(const FloatToggle& invulnerability) { invulnerabilityAfterRevive_ = invulnerability; }

    // Registers the instance, creates the skins manager (all content pools) and the spawner,
    // installs the manager as the engine's ISkinsProvider, initialises the squad, listens for its
    // loss and hands it to the movement manager.
    void Init();
    // `levelId` is the 0-based level number of the save record. Unloads the current level first.
    void LoadLevel(int levelId);
    // The squad standing idle at the loaded level's spawn point, for the menu behind which the
    // level waits; StartLevel makes the squad anew in the same place.
    void ShowIdleSquad();
    void StartLevel();
    void Revive();
    // Spawned content back to the pools, the bonus stage destroyed, movement reset, squad cleared.
    void UnloadLevel();
    // As UnloadLevel, but every content pool is destroyed instead of movement being reset.
    void DestroyLevel();
    // The squad crossed the first-stage finish.
    static void ReachedSecondStage();

    static LevelController* Instance();
    static const LevelsDatabase* GetDatabase();
    static LevelSpawner* GetLevelSpawner();
    static SkinsManager* GetSkinsManager();
    static MovementManager* GetMovementManager();
    // The record of the last level chosen by LoadLevel; null before.
    static const LevelData* GetLevelData();
    static bool IsLevelLoaded();
    // 1 in the first stage, 2 after the first-stage finish.
    static int32_t GetStageId();

    // The index LoadLevel chose last; -1 before.
    int GetLevelIndex() const { return levelIndex_; }

    // The level a number plays: itself while it is below `levelCount`; past the end the last
    // level, or with `randomize` a uniformly random one (drawn anew at every call). A negative
    // number (a damaged save) plays the first level. `levelCount` must not be 0.
    static size_t ChooseLevelIndex(int levelId, size_t levelCount, bool randomize, Random& random);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The squad lost its last character.
    void OnSquadLost();
    // Listens to what the level just spawned: its first-stage finishes and its bonus stage.
    void ListenToLevel();
    void StopListeningToSquad();

    std::shared_ptr<const LevelsDatabase> database_;
    Ref<PlayerBehavior> playerBehavior_;
    Ref<MovementManager> movementManager_;
    std::unique_ptr<SkinsManager> skinsManager_;
    std::unique_ptr<LevelSpawner> levelSpawner_;
    bool randomizeLevelsAfterReachingLast_ = false;
    FloatToggle invulnerabilityAfterRevive_;
    Ref<PlayerBehavior> listenedSquad_;
    SimpleCallback::ListenerId squadLostListener_ = 0;

    const LevelData* levelData_ = nullptr;
    bool levelLoaded_ = false;
    int32_t stageId_ = 1;
    int levelIndex_ = -1;
};

}  // namespace Lumora
