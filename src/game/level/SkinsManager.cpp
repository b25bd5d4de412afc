/*
 * Serves gates, guns, roads and other level objects by content id, from pools built out of the
 * levels database. Init must run first: it stores the database, builds the pools and picks the
 * defaults. Most lookups go through Take, which finds the pool and asks it for an instance; guns
 * then receive their record, while characters bypass the pools and are instantiated anew from
 * their template. Unload destroys the pools but keeps the database pointer and the defaults.
 */
#include "game/level/SkinsManager.h"

#include "core/pool/PoolManager.h"
#include "game/level/EnvironmentBehavior.h"
#include "game/records/LevelsDatabase.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/EnemyBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/stage/FirstStageFinishBehavior.h"
#include "game/track/BoosterBehavior.h"
#include "game/track/GateBehavior.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Lumora {
namespace {

// For kind "Gate" and id "g7" this gives "Gate with id g7 is not found." The id is copied into a
// std::string because a string_view cannot be appended with + here.
std::string NotFound(const char* kind, std::string_view id) {
    return std::string(kind) + " with id " + std::string(id) + " is not found.";
}

}  // namespace

// Defaulted here and not in the header, where the pooled component types are only
// forward-declared, so that the pool maps are created and destroyed with those types complete.
SkinsManager::SkinsManager() = default;
SkinsManager::~SkinsManager() = default;

template <class T, class Record>
void SkinsManager::BuildPools(PoolMap<T>& pools, const std::vector<Record>& records, bool needsTemplate) {
    for (const Record& record : records) {
        const Template* source = record.GetTemplateObject().Get();
        // A skipped record does not claim its id, so a later record with the same id and a
        // template still gets the pool.
        if (needsTemplate && !source) continue;
        // Ids are unique per list (the validator reports a second one); the first keeps its pool.
        if (pools.count(record.GetId())) continue;
        // A template named "Wall" and the id "w1" give "Wall_w1". When the template did not
        // resolve, which gets this far only for roads, the name held by the reference is used
        // instead.
        std::string name = (source ? source->GetName() : record.GetTemplateObject().GetName()) + "_" + record.GetId();
        pools.emplace(record.GetId(), std::make_unique<T>(source, std::move(name)));
    }
}

void SkinsManager::Init(const LevelsDatabase& levelsDatabase) {
    // GetGun and GetCharacter read their records through this pointer later, which is why the
    // database has to stay alive. Existing pools are not cleared here: a second Init without
    // Unload keeps the pool of each id already present.
    database_ = &levelsDatabase;
    BuildPools(gatePools_, levelsDatabase.GetGatesData(), true);
    BuildPools(obstaclePools_, levelsDatabase.GetObstaclesData(), true);
    BuildPools(gunPools_, levelsDatabase.GetGunsData(), true);
    BuildPools(environmentPools_, levelsDatabase.GetEnvironmentData(), true);
    BuildPools(enemyPools_, levelsDatabase.GetEnemiesData(), true);
    BuildPools(boosterPools_, levelsDatabase.GetBoostersData(), true);
    BuildPools(finishPools_, levelsDatabase.GetFinishData(), true);
    // Roads alone pass false, so a road record without a template still gets a pool and GetRoad
    // finds its id.
    BuildPools(roadPools_, levelsDatabase.GetRoadsData(), false);

    defaultCharacterIds_.clear();
    for (const CharacterData& character : levelsDatabase.GetCharactersData()) {
        if (!character.IsDefault()) continue;
        // The first default of a type wins and each further one is logged. A type with no default
        // is not reported here, only when GetDefaultCharacter is asked for it.
        if (defaultCharacterIds_.count(character.GetCharacterType())) {
            Log::Error("There are multiple default characters of type '" +
                       EnumName(character.GetCharacterType(), kCharacterTypeNames) + "' in the Level Database");
            continue;
        }
        defaultCharacterIds_.emplace(character.GetCharacterType(), character.GetId());
    }

    defaultGunId_.clear();
    // The first gun marked default wins; unlike with characters, the search stops there, so
    // further ones go unreported.
    for (const GunData& gun : levelsDatabase.GetGunsData()) {
        if (gun.IsDefault()) {
            defaultGunId_ = gun.GetId();
            break;
        }
    }
    if (defaultGunId_.empty()) Log::Error("There is no default gun in the Level Database");
}

template <class Component>
Component* SkinsManager::Take(PoolMap<PoolGeneric<Component>>& pools, std::string_view id, const char* kind) {
    // The map compares with std::less<>, so the string_view is looked up without building a
    // temporary string.
    auto it = pools.find(id);
    if (it == pools.end()) {
        Log::Error(NotFound(kind, id));
        return nullptr;
    }
    return it->second->GetPooledComponent();
}

GateBehavior* SkinsManager::GetGate(std::string_view id) { return Take(gatePools_, id, "Gate"); }
BoosterBehavior* SkinsManager::GetBooster(std::string_view id) { return Take(boosterPools_, id, "Booster"); }
ObstacleBehavior* SkinsManager::GetObstacle(std::string_view id) { return Take(obstaclePools_, id, "Obstacle"); }
EnvironmentBehavior* SkinsManager::GetEnvironment(std::string_view id) { return Take(environmentPools_, id, "Environment"); }
FirstStageFinishBehavior* SkinsManager::GetFinish(std::string_view id) { return Take(finishPools_, id, "Finish"); }
EnemyBehavior* SkinsManager::GetEnemy(std::string_view id) { return Take(enemyPools_, id, "Enemy"); }

// Road pools are plain Pools that give a GameObject and no component, so Take does not fit and the
// lookup is repeated here.
GameObject* SkinsManager::GetRoad(std::string_view id) {
    auto it = roadPools_.find(id);
    if (it == roadPools_.end()) {
        Log::Error(NotFound("Road", id));
        return nullptr;
    }
    return it->second->GetPooledObject();
}

GunBehavior* SkinsManager::GetGun(std::string_view id) {
    GunBehavior* gun = Take(gunPools_, id, "Gun");
    // The record is set on every take, so a reused gun also gets the data for this id. For an
    // unknown id Take has already logged the error, and null is passed on.
    if (gun) gun->SetData(database_ ? database_->GetGunData(id) : nullptr);
    return gun;
}

CharacterBehavior* SkinsManager::GetCharacter(std::string_view id) {
    // Before Init there is no database, so any id ends in the same "not found" error as an unknown
    // one.
    const CharacterData* data = database_ ? database_->GetCharacterData(id) : nullptr;
    if (!data) {
        Log::Error(NotFound("Character", id));
        return nullptr;
    }
    const Template* source = data->GetTemplateObject().Get();
    if (!source) {
        Log::Error("Character with id " + std::string(id) + " has no template object.");
        return nullptr;
    }
    GameObject* object = Instantiate(*source);
    if (!object) return nullptr;
    auto* character = object->GetComponent<CharacterBehavior>();
    if (!character) {
        Log::Error("Character with id " + std::string(id) + " has no CharacterBehavior.");
        // The object is already in the world at this point; returning null without destroying it
        // would leave it there with no caller holding it.
        object->GetWorld().Destroy(*object);
        return nullptr;
    }
    character->SetData(data);
    return character;
}

CharacterBehavior* SkinsManager::GetDefaultCharacter(CharacterType type) {
    auto it = defaultCharacterIds_.find(type);
    if (it == defaultCharacterIds_.end()) {
        Log::Error("There are no default character of type '" + EnumName(type, kCharacterTypeNames) +
                   " in the LevelsDatabase'");
        return nullptr;
    }
    // The id goes through the normal path, so each call makes a new character and can still fail
    // there, for example when the record has no template.
    return GetCharacter(it->second);
}

template <class T>
void SkinsManager::DestroyPools(PoolMap<T>& pools) {
    // DestroyPool needs the pool alive, so it runs before clear() lets the unique_ptrs delete the
    // pools.
    for (auto& [id, pool] : pools) PoolManager::DestroyPool(pool.get());
    pools.clear();
}

// GetCharacter depends on database_ and not on a pool, so it can still make characters after this.
void SkinsManager::Unload() {
    DestroyPools(gatePools_);
    DestroyPools(obstaclePools_);
    DestroyPools(gunPools_);
    DestroyPools(environmentPools_);
    DestroyPools(enemyPools_);
    DestroyPools(boosterPools_);
    DestroyPools(finishPools_);
    DestroyPools(roadPools_);
}

GameObject* SkinsManager::Instantiate(const Template& source) const {
    // World and library both come from PoolManager, so unpooled copies land in the same world as
    // the pooled instances.
    World* world = PoolManager::GetWorld();
    const TemplateLibrary* library = PoolManager::GetTemplateLibrary();
    if (!world || !library) {
        Log::Error("[SkinsManager]: cannot instantiate \"" + source.GetName() + "\": the pools have no world (PoolManager::Init)");
        return nullptr;
    }
    return library->Instantiate(source, *world, nullptr);
}

}  // namespace Lumora
