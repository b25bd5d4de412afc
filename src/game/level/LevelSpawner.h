#pragma once

#include "game/records/HorizontalGroup.h"
#include "platform/scene/Ref.h"

#include <map>
#include <memory>
#include <vector>

namespace Lumora {

class BonusStageBehavior;
class BonusStageSave;
class BoosterBehavior;
class EnemyBehavior;
class EnvironmentBehavior;
class FirstStageFinishBehavior;
class GameObject;
class GateBehavior;
class LevelData;
class ObstacleBehavior;
class SkinsManager;

// Builds a level in the scene from its record and takes it down again. Every element is taken
// from the skins manager's pools, placed by its own Init exactly where its record says, and kept
// in a list per kind until Clear. After all elements stand, each booster is linked to the first
// obstacle at its X and Z, the bonus stage is made behind the last first-stage finish, and gates
// and boosters at the same depth are grouped into rows.
//
// An element whose id the skins manager cannot supply is left out (the manager logs it).
class LevelSpawner {
public:
    LevelSpawner();
    ~LevelSpawner();
    LevelSpawner(const LevelSpawner&) = delete;
    LevelSpawner& operator=(const LevelSpawner&) = delete;

    // The skins manager must outlive the spawner. Fetches the "Bonus Stage Save" record.
    void Init(SkinsManager& skinsManager);
    // Expects a cleared spawner (the level controller unloads before it loads).
    void SpawnLevel(const LevelData& levelData);
    // Clears every spawned element that still exists (back to its pool), drops the rows and
    // destroys the bonus stage. Clearing twice is harmless.
    void Clear();

    // What stands now, in spawn order (entries read empty once their element is destroyed).
    const std::vector<Ref<GateBehavior>>& GetGates() const { return gates_; }
    const std::vector<Ref<BoosterBehavior>>& GetBoosters() const { return boosters_; }
    const std::vector<Ref<ObstacleBehavior>>& GetObstacles() const { return obstacles_; }
    const std::vector<Ref<GameObject>>& GetRoads() const { return roads_; }
    const std::vector<Ref<EnvironmentBehavior>>& GetEnvironments() const { return environments_; }
    const std::vector<Ref<FirstStageFinishBehavior>>& GetFinishes() const { return finishes_; }
    const std::vector<Ref<EnemyBehavior>>& GetEnemies() const { return enemies_; }
    BonusStageBehavior* GetBonusStage() const { return bonusStage_.Get(); }
    const std::vector<std::unique_ptr<HorizontalGroup>>& GetPickableGroups() const { return pickableGroups_; }

    // The approximate equality positions are linked by: |b − a| below a millionth of the larger
    // magnitude, or below 8 × the smallest positive float near zero.
    static bool Approximately(float a, float b);

private:
    void LinkBoostersToObstacles();
    void SpawnBonusStage(const LevelData& levelData);
    void BuildRows();
    void AddToRows(IPickableGameplayElement& element, std::multimap<float, size_t>& rowsByDepth);

    SkinsManager* skinsManager_ = nullptr;
    std::vector<Ref<GateBehavior>> gates_;
    std::vector<Ref<BoosterBehavior>> boosters_;
    std::vector<Ref<ObstacleBehavior>> obstacles_;
    std::vector<Ref<GameObject>> roads_;
    std::vector<Ref<EnvironmentBehavior>> environments_;
    std::vector<Ref<FirstStageFinishBehavior>> finishes_;
    std::vector<Ref<EnemyBehavior>> enemies_;
    BonusStageSave* bonusStageSave_ = nullptr;  // owned by the save controller for the whole run
    Ref<BonusStageBehavior> bonusStage_;
    std::vector<std::unique_ptr<HorizontalGroup>> pickableGroups_;
};

}  // namespace Lumora
