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
#include <map>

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
    // Each booster links to the first obstacle (in spawn order) at its X and Z. The obstacles are
    // looked up by Z instead of walked for every booster: a level may hold thousands of each.
    struct Standing {
        float z, x;
        size_t index;
    };
    std::vector<Standing> standing;
    standing.reserve(obstacles_.size());
    for (size_t i = 0; i < obstacles_.size(); ++i) {
        if (ObstacleBehavior* obstacle = obstacles_[i].Get()) {
            const Vec3 position = obstacle->GetTransform().GetPosition();
            standing.push_back({position.z, position.x, i});
        }
    }
    auto order = [](const Standing& a, const Standing& b) {
        return a.z != b.z ? a.z < b.z : a.x != b.x ? a.x < b.x : a.index < b.index;
    };
    std::sort(standing.begin(), standing.end(), order);
    // Of obstacles at the very same place only the first can ever be linked.
    standing.erase(std::unique(standing.begin(), standing.end(),
                               [](const Standing& a, const Standing& b) { return a.z == b.z && a.x == b.x; }),
                   standing.end());
    for (const Ref<BoosterBehavior>& boosterRef : boosters_) {
        BoosterBehavior* booster = boosterRef.Get();
        if (!booster) continue;
        const Vec3 boosterPosition = booster->GetTransform().GetPosition();
        // Wider than Approximately's tolerance, which each candidate is then held to.
        const float reach = 4e-6f * std::fabs(boosterPosition.z) + 1e-30f;
        auto it = std::lower_bound(standing.begin(), standing.end(), boosterPosition.z - reach,
                                   [](const Standing& a, float z) { return a.z < z; });
        size_t first = obstacles_.size();
        for (; it != standing.end() && it->z <= boosterPosition.z + reach; ++it) {
            // Heights differ by design: the booster stands on top.
            if (it->index < first && Approximately(boosterPosition.x, it->x) && Approximately(boosterPosition.z, it->z)) {
                first = it->index;
            }
        }
        if (first < obstacles_.size()) booster->LinkToObstacle(*obstacles_[first].Get());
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

void LevelSpawner::AddToRows(IPickableGameplayElement& element, std::multimap<float, size_t>& rowsByDepth) {
    // An element joins the first row (in the order rows were made) that takes it. A row is made
    // only when no row takes an element, so rows stand at least their tolerance apart and only
    // the few near the element's depth can take it. An element or a row at a depth that is not a
    // number (or infinite) takes part in no row but its own.
    const float z = element.GetPosZ();
    if (std::isfinite(z)) {
        const float reach = 2.0f * HorizontalGroup::kRowTolerance;
        size_t candidates[8];
        size_t count = 0;
        for (auto it = rowsByDepth.lower_bound(z - reach); it != rowsByDepth.end() && it->first <= z + reach && count < 8; ++it) {
            candidates[count++] = it->second;
        }
        std::sort(candidates, candidates + count);
        for (size_t i = 0; i < count; ++i) {
            if (pickableGroups_[candidates[i]]->TryAdd(element)) return;
        }
    }
    pickableGroups_.push_back(std::make_unique<HorizontalGroup>(element));
    const float depth = pickableGroups_.back()->GetPosZ();
    if (std::isfinite(depth)) rowsByDepth.emplace(depth, pickableGroups_.size() - 1);
}

void LevelSpawner::BuildRows() {
    std::multimap<float, size_t> rowsByDepth;
    for (const Ref<BoosterBehavior>& booster : boosters_) {
        if (BoosterBehavior* b = booster.Get()) AddToRows(*b, rowsByDepth);
    }
    for (const Ref<GateBehavior>& gate : gates_) {
        if (GateBehavior* g = gate.Get()) AddToRows(*g, rowsByDepth);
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
