#pragma once

#include "core/pool/Pool.h"
#include "core/pool/PoolGeneric.h"
#include "game/records/LevelEnums.h"
#include "game/squad/ISkinsProvider.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Lumora {

class BoosterBehavior;
class CharacterBehavior;
class EnemyBehavior;
class EnvironmentBehavior;
class FirstStageFinishBehavior;
class GameObject;
class GateBehavior;
class GunBehavior;
class LevelsDatabase;
class ObstacleBehavior;
class Template;

// Turns content ids into live scene objects: one pool per content record of the catalogue,
// named "<template name>_<id>" and keyed by the record's id, plus the default character of each
// character type and the default gun. Characters (and the bonus stage) are made new each time.
//
// Instances handed out are active; the caller gives a pooled one back by deactivating it.
// Instances are built in the pools' context (PoolManager::Init). A failed lookup logs its error
// and returns null. The database must outlive the manager. The squad and the track elements take
// guns and characters from it as the engine's ISkinsProvider (the level controller installs it).
class SkinsManager final : public ISkinsProvider {
public:
    SkinsManager();
    ~SkinsManager() override;
    SkinsManager(const SkinsManager&) = delete;
    SkinsManager& operator=(const SkinsManager&) = delete;

    // Builds every pool (gates, obstacles, guns, scenery, enemies, boosters, finishes, roads,
    // each in list order; a typed record without a template gets none) and works out the
    // defaults. A second id of a kind keeps the first one's pool.
    void Init(const LevelsDatabase& levelsDatabase);

    GateBehavior* GetGate(std::string_view id);
    BoosterBehavior* GetBooster(std::string_view id);
    ObstacleBehavior* GetObstacle(std::string_view id);
    EnvironmentBehavior* GetEnvironment(std::string_view id);
    FirstStageFinishBehavior* GetFinish(std::string_view id);
    EnemyBehavior* GetEnemy(std::string_view id);
    GameObject* GetRoad(std::string_view id);
    // ISkinsProvider
    GunBehavior* GetGun(std::string_view id) override;
    CharacterBehavior* GetCharacter(std::string_view id) override;
    CharacterBehavior* GetDefaultCharacter(CharacterType type) override;
    const std::string& GetDefaultGunId() const override { return defaultGunId_; }

    // Destroys every pool with its instances; lookups then fail until Init runs again. The
    // defaults stay.
    void Unload();

    // A new, unpooled copy of a template in the pools' world; null (with an error) without a
    // pool context.
    GameObject* Instantiate(const Template& source) const;
    const LevelsDatabase* GetDatabase() const override { return database_; }

private:
    template <class T>
    using PoolMap = std::map<std::string, std::unique_ptr<T>, std::less<>>;

    template <class T, class Record>
    void BuildPools(PoolMap<T>& pools, const std::vector<Record>& records, bool needsTemplate);
    template <class Component>
    Component* Take(PoolMap<PoolGeneric<Component>>& pools, std::string_view id, const char* kind);
    template <class T>
    static void DestroyPools(PoolMap<T>& pools);

    const LevelsDatabase* database_ = nullptr;
    PoolMap<PoolGeneric<GateBehavior>> gatePools_;
    PoolMap<PoolGeneric<ObstacleBehavior>> obstaclePools_;
    PoolMap<PoolGeneric<BoosterBehavior>> boosterPools_;
    PoolMap<PoolGeneric<GunBehavior>> gunPools_;
    PoolMap<PoolGeneric<EnvironmentBehavior>> environmentPools_;
    PoolMap<PoolGeneric<EnemyBehavior>> enemyPools_;
    PoolMap<PoolGeneric<FirstStageFinishBehavior>> finishPools_;
    PoolMap<Pool> roadPools_;
    std::map<CharacterType, std::string> defaultCharacterIds_;
    std::string defaultGunId_;
};

}  // namespace Lumora
