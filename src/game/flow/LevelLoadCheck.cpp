/*
 * Takes a level through load, play and unload, and counts what is left behind. It uses the running
 * controller or builds a temporary one with its own squad and movement manager, then notes what
 * the spawner lists before play starts. After the unload it looks at the same instances again:
 * pooled objects must still exist but be inactive, movers must be unregistered, and the bonus
 * stage must be gone.
 */
#include "game/flow/LevelLoadCheck.h"

#include "core/pool/PoolManager.h"
#include "game/flow/LevelController.h"
#include "game/level/EnvironmentBehavior.h"
#include "game/level/LevelSpawner.h"
#include "game/movement/MovementManager.h"
#include "game/squad/EnemyBehavior.h"
#include "game/squad/PlayerBehavior.h"
#include "game/stage/BonusStageBehavior.h"
#include "game/stage/FirstStageFinishBehavior.h"
#include "game/track/BoosterBehavior.h"
#include "game/track/GateBehavior.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <string>
#include <type_traits>
#include <vector>

namespace Lumora {
namespace {

constexpr const char* kPrefix = "[LevelCheck]: ";

// Holds Refs instead of pointers, so an instance destroyed during the run reads as null and can be
// reported.
struct Spawned {
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<OppositeMover>> movers;
};

template <class Element>
void Collect(const std::vector<Ref<Element>>& elements, Spawned& spawned) {
    for (const Ref<Element>& element : elements) {
        Element* e = element.Get();
        if (!e) continue;
        spawned.objects.emplace_back(&e->GetGameObject());
        // Decided at compile time for each element type: one derived from OppositeMover is noted
        // in both lists, any other only as an object.
        if constexpr (std::is_base_of_v<OppositeMover, Element>) spawned.movers.emplace_back(e);
    }
}

}  // namespace

bool RunLevelLoadCheck(Engine& engine, int levelId, int frames) {
    World& world = engine.GetWorld();
    if (!PoolManager::GetWorld()) PoolManager::Init(world, engine.GetTemplates());

    LevelController* controller = LevelController::Instance();
    GameObject* built = nullptr;
    if (!controller) {
        built = &world.CreateObject("Level Check");
        GameObject& squad = world.CreateObject("Player", built);
        auto& player = squad.AddComponent<PlayerBehavior>();
        auto& movement = built->AddComponent<MovementManager>();
        controller = &built->AddComponent<LevelController>();
        controller->SetPlayerBehavior(&player);
        controller->SetMovementManager(&movement);
        // Init comes last because it reads the squad and the movement manager set just above.
        controller->Init();
    }

    const std::string level = "level " + std::to_string(levelId);
    controller->LoadLevel(levelId);
    if (!LevelController::IsLevelLoaded()) {
        Log::Error(std::string(kPrefix) + level + " did not load");
        // The squad is a child of this object, so destroying it takes the whole temporary setup
        // along.
        if (built) world.Destroy(*built);
        return false;
    }

    // The notes are taken before UnloadLevel, which clears the spawner that these lists come from.
    Spawned spawned;
    LevelSpawner& spawner = *LevelController::GetLevelSpawner();
    Collect(spawner.GetGates(), spawned);
    Collect(spawner.GetBoosters(), spawned);
    Collect(spawner.GetObstacles(), spawned);
    Collect(spawner.GetEnvironments(), spawned);
    Collect(spawner.GetFinishes(), spawned);
    Collect(spawner.GetEnemies(), spawned);
    for (const Ref<GameObject>& road : spawner.GetRoads()) spawned.objects.push_back(road);
    Ref<BonusStageBehavior> bonusStage(spawner.GetBonusStage());
    // Remembered now, because by the time of the summary a successful unload has left the Ref
    // empty.
    const bool hadBonusStage = bonusStage.Get() != nullptr;

    controller->StartLevel();
    // With frames at 0 or below the loop is skipped, and the level is still started and unloaded.
    for (int i = 0; i < frames; ++i) engine.StepFrame();
    controller->UnloadLevel();
    engine.StepFrame();  // destruction is deferred to the end of a frame

    size_t problems = 0;
    for (const Ref<GameObject>& object : spawned.objects) {
        GameObject* o = object.Get();
        // Null is a problem here, as pooled objects should outlive the level; for the bonus stage
        // below, null is the expected result.
        if (!o) {
            Log::Error(std::string(kPrefix) + level + ": a pooled instance was destroyed instead of returned");
            ++problems;
        } else if (o->IsActiveSelf()) {
            Log::Error(std::string(kPrefix) + level + ": " + o->GetPath() + " is still active after unloading");
            ++problems;
        }
    }
    for (const Ref<OppositeMover>& mover : spawned.movers) {
        if (OppositeMover* m = mover.Get(); m && MovementManager::IsRegistered(*m)) {
            Log::Error(std::string(kPrefix) + level + ": " + m->GetGameObject().GetPath() + " is still registered as a mover");
            ++problems;
        }
    }
    if (bonusStage.Get()) {
        Log::Error(std::string(kPrefix) + level + ": the bonus stage still exists after unloading");
        ++problems;
    }
    if (problems == 0) {
        Log::Info(std::string(kPrefix) + level + ": " + std::to_string(spawned.objects.size()) +
                  " pooled elements spawned and returned, bonus stage " + (hadBonusStage ? "destroyed" : "none"));
    }
    // A controller that belongs to the scene is kept, but its level stays unloaded after the
    // check.
    if (built) world.Destroy(*built);
    return problems == 0;
}

}  // namespace Lumora
