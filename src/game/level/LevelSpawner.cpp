#include "game/level/LevelSpawner.h"

#include "core/save/SaveController.h"
#include "game/level/EnvironmentBehavior.h"
#include "game/level/SkinsManager.h"
#include "game/records/LevelData.h"
#include "game/records/LevelsDatabase.h"
#include "game/squad/EnemyBehavior.h"
#include "game/stage/BonusStageBehavior.h"
#include "game/stage/BonusStageSave.h"
#include "game/stage/FirstStageFinishBehavior.h"
#include "game/track/BoosterBehavior.h"
#include "game/track/GateBehavior.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Lumora {
namespace {

// Takes one instance per record from `take`, initialises it with the record and lists it.
template <class Element, class Record, class Take>
void SpawnList(const std::vector<Record>& records, std::vector<Ref<Element>>& spawned, Take&& take) {
    for (const Record& record : records) {
        Element* element = take(record.GetId());
        if (!element) continue;
        element->Init(&record);
        spawned.emplace_back(element);
    }
}

template <class Element>
void ClearList(std::vector<Ref<Element>>& elements) {
    for (const Ref<Element>& element : elements) {
        if (Element* e = element.Get()) e->Clear();
    }
    elements.clear();
}

}  // namespace

LevelSpawner::LevelSpawner() = default;
LevelSpawner::~LevelSpawner() = default;

void LevelSpawner::Init(SkinsManager& skinsManager) {
    skinsManager_ = &skinsManager;
    bonusStageSave_ = SaveController::GetSaveObject<BonusStageSave>(BonusStageSave::SAVE_NAME);
}

bool LevelSpawner::Approximately(float a, float b) {
    float tolerance = std::max(0.000001f * std::max(std::fabs(a), std::fabs(b)), std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(b - a) < tolerance;
}

void LevelSpawner::SpawnLevel(const LevelData& levelData) {
    if (!skinsManager_) {
        Log::Error("[LevelSpawner]: SpawnLevel before Init; nothing is spawned");
        return;
    }
    SkinsManager& skins = *skinsManager_;
    SpawnList(levelData.GetGatesData(), gates_, [&](std::string_view id) { return skins.GetGate(id); });
    SpawnList(levelData.GetObstaclesData(), obstacles_, [&](std::string_view id) { return skins.GetObstacle(id); });
    SpawnList(levelData.GetEnvironmentLevelData(), environments_,
              [&](std::string_view id) { return skins.GetEnvironment(id); });
    for (const RoadLevelData& record : levelData.GetRoadsData()) {
        GameObject* road = skins.GetRoad(record.GetId());
        if (!road) continue;
        road->GetTransform().SetPosition(record.GetPosition());
        roads_.emplace_back(road);
    }
    SpawnList(levelData.GetFinishLevelData(), finishes_, [&](std::string_view id) { return skins.GetFinish(id); });
    SpawnList(levelData.GetEnemiesData(), enemies_, [&](std::string_view id) { return skins.GetEnemy(id); });
    SpawnList(levelData.GetBoostersData(), boosters_, [&](std::string_view id) { return skins.GetBooster(id); });

    LinkBoostersToObstacles();
    SpawnBonusStage(levelData);
    BuildRows();
}

void LevelSpawner::LinkBoostersToObstacles() {
    for (const Ref<BoosterBehavior>& boosterRef : boosters_) {
        BoosterBehavior* booster = boosterRef.Get();
        if (!booster) continue;
        const Vec3 boosterPosition = booster->GetTransform().GetPosition();
        for (const Ref<ObstacleBehavior>& obstacleRef : obstacles_) {
            ObstacleBehavior* obstacle = obstacleRef.Get();
            if (!obstacle) continue;
            const Vec3 obstaclePosition = obstacle->GetTransform().GetPosition();
            // Heights differ by design: the booster stands on top.
            if (Approximately(boosterPosition.x, obstaclePosition.x) && Approximately(boosterPosition.z, obstaclePosition.z)) {
                booster->LinkToObstacle(*obstacle);
                break;
            }
        }
    }
}

void LevelSpawner::SpawnBonusStage(const LevelData& levelData) {
    const LevelsDatabase* database = skinsManager_->GetDatabase();
    const size_t count = database ? database->GetBonusStages().size() : 0;
    if (count == 0) {
        Log::Error("There are no bonus stages in the Level Database!");
        return;
    }
    FirstStageFinishBehavior* finish = finishes_.empty() ? nullptr : finishes_.back().Get();
    if (!finish) {
        Log::Error("There is no first-stage finish in the level to place the bonus stage behind!");
        return;
    }
    // The save system may have come up after Init (Init logged that it was not there).
    if (!bonusStageSave_ && SaveController::IsSaveLoaded()) {
        bonusStageSave_ = SaveController::GetSaveObject<BonusStageSave>(BonusStageSave::SAVE_NAME);
    }
    const int64_t counter = bonusStageSave_ ? bonusStageSave_->GetBonusStageId() : 0;
    // A corrupt negative counter still picks a stage in range.
    const int64_t n = static_cast<int64_t>(count);
    const size_t index = static_cast<size_t>(((counter % n) + n) % n);
    const BonusStageData& record = database->GetBonusStages()[index];

    const Template* source = levelData.GetOverrideBonusStage().Get();
    if (!source) source = record.GetTemplateObject().Get();
    if (!source) {
        Log::Error("Bonus stage with id " + record.GetId() + " has no template object.");
        return;
    }
    GameObject* object = skinsManager_->Instantiate(*source);
    if (!object) return;
    auto* stage = object->GetComponent<BonusStageBehavior>();
    if (!stage) {
        Log::Error("Bonus stage template " + source->GetName() + " has no BonusStageBehavior.");
        object->GetWorld().Destroy(*object);
        return;
    }
    bonusStage_ = Ref<BonusStageBehavior>(stage);
    stage->Init(record, finish);
}

void LevelSpawner::AddToRows(IPickableGameplayElement& element) {
    for (const std::unique_ptr<HorizontalGroup>& group : pickableGroups_) {
        if (group->TryAdd(element)) return;
    }
    pickableGroups_.push_back(std::make_unique<HorizontalGroup>(element));
}

void LevelSpawner::BuildRows() {
    for (const Ref<BoosterBehavior>& booster : boosters_) {
        if (BoosterBehavior* b = booster.Get()) AddToRows(*b);
    }
    for (const Ref<GateBehavior>& gate : gates_) {
        if (GateBehavior* g = gate.Get()) AddToRows(*g);
    }
}

void LevelSpawner::Clear() {
    ClearList(gates_);
    ClearList(boosters_);
    ClearList(obstacles_);
    ClearList(environments_);
    ClearList(enemies_);
    ClearList(finishes_);
    for (const Ref<GameObject>& road : roads_) {
        if (GameObject* r = road.Get()) r->SetActive(false);
    }
    roads_.clear();
    pickableGroups_.clear();
    if (BonusStageBehavior* stage = bonusStage_.Get()) {
        stage->Clear();
        stage->GetWorld().Destroy(stage->GetGameObject());
    }
    bonusStage_.Reset();
}

}  // namespace Lumora
