#pragma once

#include "core/tween/TweenCase.h"
#include "game/movement/OppositeMover.h"
#include "game/records/DropableItemType.h"
#include "game/records/IClearable.h"
#include "game/records/ILevelInitable.h"
#include "game/squad/IObstacle.h"
#include "game/track/DropFallingStyle.h"
#include "platform/math/Vec3.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Lumora {

class Animator;
class CharacterBehavior;
class Collider;
class MeshRenderer;
class ObstacleLevelData;
class ParticleSystem;
class Text;
template <class T>
class FieldBuilder;

// A destructible block on the road with its hit points written on it. Bullets wear it down; on
// each surviving hit it bounces and flashes red. At 0 it breaks once: collider off,
// OnObstacleDestroyed (boosters on it are released, detectors forget it), its destruction
// particle (the obstacle is cleared when the particle ends, or at once without one), sound,
// haptic, and the drops of its record. A squad member that breaks it collects those drops
// automatically after autoPickUpDelay. It rolls towards the squad in modes that move elements.
//
// Authored: hitParticleName, autoPickUpDelay, healthText (Text), destructionParticle
// (ParticleSystem, may be absent; not under visuals), obstacleCollider (Collider), visuals
// (object), animator (Animator, "Rolling Speed"), meshRenderer (MeshRenderer, "_EmissionColor"),
// dropFallingStyle.
class ObstacleBehavior : public OppositeMover, public IObstacle, public ILevelInitable, public IClearable {
public:
    static constexpr const char* ROLLING_SPEED = "Rolling Speed";
    static constexpr const char* EMISSION_COLOR = "_EmissionColor";
    static constexpr const char* REVERSABLE_BOUNCE = "Reversable Bounce";
    static constexpr float kPulseTime = 0.15f;
    static constexpr float kPulseScale = 1.1f;

    static void Describe(FieldBuilder<ObstacleBehavior>& fields);

    // The health label, for the level editor's placement component; null when there is none.
    Text* GetHealthText() const { return healthText_.Get(); }

    // Full health, at the record's position, collider on, registered as a mover. Logs an error
    // and does nothing for a record of another kind.
    void Init(const AbstractLevelData* data) override;
    // Kills its tweens and pending automatic pick-ups, deactivates (back to the pool), shows the
    // visuals again, stops a playing destruction particle and stops being moved.
    void Clear() override;

    // A bullet's hit; the gun modifier does not matter to obstacles.
    void GetHit(float damage, const Vec3& hitPoint, float gunModifier) override;
    // The hit of a squad member running into it; `character` (may be null) collects the drops if
    // this hit breaks it.
    void GetHit(float damage, const Vec3& hitPoint, CharacterBehavior* character) override;
    // Breaks it outright on behalf of a squad member.
    void Destroy(CharacterBehavior* character) override;
    // What it deals to a squad member on contact: its remaining health.
    float GetDamage() const { return health_; }

    void SetMoveSpeed(bool isMoving, float moveSpeed) override;

    // The record of the last successful Init; null before.
    const ObstacleLevelData* GetLevelData() const { return levelData_; }
    int GetMaxHealth() const;
    float GetHealth() const override { return health_; }
    // Where a linked booster stands (0 before Init).
    float GetBoosterHeight() const;
    DropableItemType GetDropType() const;
    float GetDropItemValue() const;
    float GetRotationSpeed() const { return rotationSpeed_; }
    // Whether the hit that broke it was a shot (a bullet's GetHit) rather than a squad member
    // running into it; false until it breaks. Set before OnObstacleDestroyed is raised.
    bool WasBrokenByShot() const { return brokenByShot_; }

protected:
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Hit(float damage, const Vec3& hitPoint, CharacterBehavior* character, bool shot);
    void UpdateText();
    void ThrowDrops(CharacterBehavior* character);
    void OnParticleDisabled();
    void KillTweens();

    std::string hitParticleName_;
    float autoPickUpDelay_ = 0.5f;
    Ref<Text> healthText_;
    Ref<ParticleSystem> destructionParticle_;
    Ref<Collider> obstacleCollider_;
    Ref<GameObject> visuals_;
    Ref<Animator> animator_;
    Ref<MeshRenderer> meshRenderer_;
    DropFallingStyle dropFallingStyle_ = DropFallingStyle::Default;

    const ObstacleLevelData* levelData_ = nullptr;
    float health_ = 0.0f;
    float rotationSpeed_ = 0.0f;
    float desiredRotationSpeed_ = 0.0f;
    TweenCase bounceCase_;
    TweenCase overlayCase_;
    std::vector<TweenCase> dropTweenCollection_;  // the pending automatic pick-ups
    bool particlePlaying_ = false;               // the destruction particle runs; Clear follows
    bool brokenByShot_ = false;
};

}  // namespace Lumora
