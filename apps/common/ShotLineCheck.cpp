#include "ShotLineCheck.h"

#include "game/records/ContentData.h"
#include "game/records/LevelData.h"
#include "game/records/LevelElementData.h"
#include "game/records/LevelsDatabase.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/EnemyBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/squad/IWeaponPlacementReceiver.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/physics/VolumeOverlap.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace Lumora {
namespace {

// Something shot at, standing where the game stands it (on the road, y 0).
struct Target {
    std::string name;
    TriggerVolume volume;
};

// A bullet as it leaves a shooter's muzzle.
struct Shot {
    TriggerVolume volume;
    float height = 0.0f;  // of the flight line: the muzzle's world y
};

std::string Metres(float value) {
    if (std::fabs(value) < 0.005f) value = 0.0f;  // bounds are rounded outwards: no "-0.00"
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

// Builds templates under one inactive object, so that no component wakes and no service is needed.
class ShotBench {
public:
    ShotBench(const TemplateLibrary& templates, World& world)
        : templates_(templates), world_(world), root_(world.CreateObject("Shot Line Check")) {
        root_.SetActive(false);
    }
    ~ShotBench() { world_.Destroy(root_); }
    ShotBench(const ShotBench&) = delete;
    ShotBench& operator=(const ShotBench&) = delete;

    GameObject* Build(const Template* source, GameObject* parent = nullptr) {
        return source ? templates_.Instantiate(*source, world_, parent ? parent : &root_) : nullptr;
    }

    // The root collider of a template stood on the road at the origin; none without one, or
    // when its root lacks the component `Kind` of what it stands for.
    template <class Kind>
    std::optional<Target> StandAlone(const Template* source) {
        GameObject* object = Build(source);
        if (!object || !object->GetComponent<Kind>()) return std::nullopt;
        object->GetTransform().SetPosition(Vec3());
        const Collider* collider = object->GetComponent<Collider>();
        if (!collider) return std::nullopt;
        return Target{source->GetName(), collider->ComputeWorldVolume()};
    }

    // The shot of `carrier` with the gun of `gunTemplate` (the record `gunId` decides its
    // placement), fired along +z (squad) or -z (enemy); none when a part is missing.
    std::optional<Shot> Fire(const Template* carrierTemplate, const std::string& gunId, const Template* gunTemplate,
                             bool forward) {
        GameObject* carrier = Build(carrierTemplate);
        if (!carrier) return std::nullopt;
        carrier->GetTransform().SetPosition(Vec3());
        // Characters and enemies carry their guns so; anything else is not a shooter.
        auto* receiver = carrier->GetComponent<IWeaponPlacementReceiver>();
        if (!receiver) return std::nullopt;
        GameObject* holder = receiver->GetGunHolder() ? receiver->GetGunHolder() : carrier;
        GameObject* gunObject = Build(gunTemplate, holder);
        const GunBehavior* gun = gunObject ? gunObject->GetComponent<GunBehavior>() : nullptr;
        if (!gun) return std::nullopt;
        // Where the carrier puts its gun, as it does on loading one.
        Transform& placed = gunObject->GetTransform();
        if (receiver->FindWeaponPlacement(gunId)) {
            receiver->TransferWeaponData(gunId, placed);
        } else {
            placed.SetLocalPosition(Vec3());
            placed.SetLocalRotation(Quat());
            placed.SetLocalScale(Vec3::One());
        }
        GameObject* bullet = Build(gun->GetBulletTemplate());
        const Collider* collider = bullet ? bullet->GetComponent<Collider>() : nullptr;
        if (!collider) return std::nullopt;
        const Vec3 muzzle = gun->GetShootPoint()->GetTransform().GetPosition();
        bullet->GetTransform().SetPosition(muzzle);
        bullet->GetTransform().SetRotation(forward ? Quat() : Quat::FromEuler(Vec3(0.0f, 180.0f, 0.0f)));
        return Shot{collider->ComputeWorldVolume(), muzzle.y};
    }

private:
    const TemplateLibrary& templates_;
    World& world_;
    GameObject& root_;
};

// Active as authored, from `object` up to `top` (the stage collects only its active obstacles).
bool AuthoredActive(const GameObject& object, const GameObject& top) {
    for (const GameObject* o = &object; o && o != &top; o = o->GetParent()) {
        if (!o->IsActiveSelf()) return false;
    }
    return true;
}

// "Obstacles/Crate Left": the names from below `top` down to `object`.
std::string PathBelow(const GameObject& object, const GameObject& top) {
    std::string path = object.GetName();
    for (const GameObject* o = object.GetParent(); o && o != &top; o = o->GetParent()) path = o->GetName() + "/" + path;
    return path;
}

// The bullet moved to the target's centre across and along the road meets the target there if it
// meets it anywhere on its way. It must also pass wholly within the target's height: a shot that
// only grazes the top edge misses as soon as the runner's step lifts the gun.
bool Meets(const Shot& shot, const Target& target) {
    TriggerVolume bullet = shot.volume;
    bullet.center.x = target.volume.center.x;
    bullet.center.z = target.volume.center.z;
    const Aabb bullets = ComputeBounds(bullet);
    const Aabb bounds = ComputeBounds(target.volume);
    return bullets.min.y >= bounds.min.y && bullets.max.y <= bounds.max.y && VolumesOverlap(bullet, target.volume);
}

// "over "Obstacle Crate" (0.00 to 1.00 high)"
std::string Miss(const Shot& shot, const Target& target) {
    const Aabb bounds = ComputeBounds(target.volume);
    const bool over = shot.height > (bounds.min.y + bounds.max.y) * 0.5f;
    return std::string(over ? "over " : "under ") + QuoteForMessage(target.name) + " (" + Metres(bounds.min.y) + " to " +
           Metres(bounds.max.y) + " high)";
}

// One line per shooter and gun, naming every target the shot misses; nothing when it meets all.
void ReportMisses(std::vector<ContentError>& errors, const std::string& file, const std::string& pointer,
                  const std::string& shooter, const std::string& gunId, const Shot& shot, const std::vector<Target>& targets) {
    std::string misses;
    for (const Target& target : targets) {
        if (!Meets(shot, target)) misses += (misses.empty() ? "" : ", ") + Miss(shot, target);
    }
    if (misses.empty()) return;
    ReportContentError(errors, ContentError{file, pointer,
                                            "the bullets of " + QuoteForMessage(shooter) + " with gun " + QuoteForMessage(gunId) +
                                                " fly level at " + Metres(shot.height) + ": " + misses +
                                                "; move its gun holder or the targets"});
}

}  // namespace

std::vector<ContentError> CheckShotLines(const LevelsDatabase& database, const TemplateLibrary& templates, World& world) {
    std::vector<ContentError> errors;
    ShotBench bench(templates, world);

    // What the squad shoots at: the catalogue's obstacles and enemies, and the bonus stages' own
    // obstacles where the stage stands them.
    std::vector<Target> squadTargets;
    for (const ObstacleData& obstacle : database.GetObstaclesData()) {
        if (std::optional<Target> t = bench.StandAlone<ObstacleBehavior>(obstacle.GetTemplateObject().Get())) squadTargets.push_back(*t);
    }
    for (const EnemyData& enemy : database.GetEnemiesData()) {
        if (std::optional<Target> t = bench.StandAlone<EnemyBehavior>(enemy.GetTemplateObject().Get())) squadTargets.push_back(*t);
    }
    for (const BonusStageData& stage : database.GetBonusStages()) {
        GameObject* object = bench.Build(stage.GetTemplateObject().Get());
        if (!object) continue;
        object->GetTransform().SetPosition(Vec3());
        std::vector<ObstacleBehavior*> obstacles;
        object->GetComponentsInChildren<ObstacleBehavior>(obstacles, true);  // the bench itself is inactive
        for (ObstacleBehavior* obstacle : obstacles) {
            const Collider* collider = obstacle->GetGameObject().GetComponent<Collider>();
            if (!collider || !AuthoredActive(obstacle->GetGameObject(), *object)) continue;
            squadTargets.push_back(Target{stage.GetTemplateObject().GetName() + "/" + PathBelow(obstacle->GetGameObject(), *object),
                                          collider->ComputeWorldVolume()});
        }
    }

    // Who the enemies shoot at: every character.
    std::vector<Target> characters;
    for (const CharacterData& character : database.GetCharactersData()) {
        if (std::optional<Target> t = bench.StandAlone<CharacterBehavior>(character.GetTemplateObject().Get())) characters.push_back(*t);
    }

    const std::string& catalogue = database.GetSourceFile();
    const auto& characterRecords = database.GetCharactersData();
    for (size_t i = 0; i < characterRecords.size(); ++i) {
        const CharacterData& character = characterRecords[i];
        const Template* carrier = character.GetTemplateObject().Get();
        if (!carrier) continue;
        for (const GunData& gunData : database.GetGunsData()) {
            if (character.IsGunLocked() && gunData.GetId() != character.GetLockedGunId()) continue;
            std::optional<Shot> shot = bench.Fire(carrier, gunData.GetId(), gunData.GetTemplateObject().Get(), true);
            if (!shot) continue;
            ReportMisses(errors, catalogue, JsonPointerChild("/charactersData", i), carrier->GetName(), gunData.GetId(),
                         *shot, squadTargets);
        }
    }

    // Each enemy and gun once, on the first level record that pairs them.
    std::set<std::pair<std::string, std::string>> checked;
    for (const LevelData& level : database.GetLevels()) {
        const auto& enemies = level.GetEnemiesData();
        for (size_t i = 0; i < enemies.size(); ++i) {
            const EnemyLevelData& record = enemies[i];
            if (record.GetGunId() == EnemyLevelData::kNoGunId) continue;
            if (!checked.emplace(record.GetId(), record.GetGunId()).second) continue;
            const EnemyData* enemy = database.GetEnemyData(record.GetId());
            const GunData* gunData = database.GetGunData(record.GetGunId());
            if (!enemy || !gunData || !enemy->GetTemplateObject().Get()) continue;
            const Template* carrier = enemy->GetTemplateObject().Get();
            std::optional<Shot> shot = bench.Fire(carrier, gunData->GetId(), gunData->GetTemplateObject().Get(), false);
            if (!shot) continue;
            ReportMisses(errors, level.GetSourceFile(), JsonPointerChild("/enemiesData", i), carrier->GetName(),
                         gunData->GetId(), *shot, characters);
        }
    }
    return errors;
}

}  // namespace Lumora
