#pragma once

#include "core/tween/TweenCase.h"
#include "game/movement/OppositeMover.h"
#include "game/records/IClearable.h"
#include "game/records/ILevelInitable.h"
#include "game/squad/ITargetable.h"
#include "game/squad/IWeaponPlacementReceiver.h"
#include "game/squad/WeaponPlacementData.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

#include <vector>

namespace Lumora {

class Animator;
class CharacterGraphicsBehavior;
class Collider;
class EnemyAnimationCallbackHandler;
class EnemyLevelData;
class FloatingTextBehavior;
class GunBehavior;
class HealthBehavior;
class ParticleSystem;
template <class T>
class FieldBuilder;

// An armed enemy on the track, facing the squad. When the squad's target detector reaches it,
// it fires at once and then every 1 / fireRate seconds while the detector overlaps it. Squad
// bullets wear its health down; each surviving hit shows a red damage number over it (hits less
// than 0.3 s apart add into the same number). At 0 it throws out its loot (through the engine's
// IDropSpawner), stops, plays dying, is knocked 3 units back along the road over 2 s and goes
// back to its pool. Its gun comes from the engine's ISkinsProvider.
//
// It never walks through the squad: a squad member in its lane that has not got past it holds
// it at contact distance (their volumes overlapping by kContactOverlap, so the contact between
// a character and an enemy plays out once as it does for any touch). Coming towards the squad
// it stops there, and a squad running on pushes it ahead; it stands, firing, until it dies or
// the member goes (dying, or steering out of its lane), and then walks on to the next one.
//
// Authored: animator (Animator, "Movement Speed"), characterGraphicsBehavior,
// enemyCollider (Collider), gunHolder (object), enemyAnimationCallbackHandler, hitParticle
// (ParticleSystem, may be absent), weaponPlacementData. The same object carries its
// HealthBehavior.
class EnemyBehavior : public OppositeMover,
                      public ITargetable,
                      public ILevelInitable,
                      public IClearable,
                      public IWeaponPlacementReceiver {
public:
    static constexpr const char* MOVEMENT_SPEED = "Movement Speed";
    static constexpr const char* kDamageTextName = "Damage";
    static constexpr float kDamageMergeTime = 0.3f;  // hits closer than this share one number
    static constexpr float kDamageTextHeight = 2.0f;
    static constexpr float kMinBulletRange = 15.0f;
    static constexpr float kKnockBackDistance = 3.0f;
    static constexpr float kKnockBackTime = 2.0f;
    static constexpr float kContactOverlap = 0.05f;
    // How much a member must share of its width to stand in its way.
    static constexpr float kLaneOverlap = 0.25f;
    // How far a push may move it in one physics step: a member steering into its side shoves
    // it ahead over a few steps instead of making it jump.
    static constexpr float kMaxPushPerStep = 0.25f;

    static void Describe(FieldBuilder<EnemyBehavior>& fields);

    // Full health, placed at the record's position turned to face the squad, registered as a
    // mover, gun loaded, not firing, collider on. Logs an error for a record of another kind.
    void Init(const AbstractLevelData* data) override;
    // Stops moving and firing, goes back to its pool, gives its gun back, collider on again.
    void Clear() override;

    // A squad bullet or a ramming character. The hit point and gun modifier do not matter here.
    void GetHit(float damage, const Vec3& hitPoint, float gunModifier) override;
    void SetMoveSpeed(bool isMoving, float moveSpeed) override;

    // The firing routine, unless one runs; it fires its first volley at once.
    void StartShooting();
    void StopShooting();
    // One volley of the carried gun (also the figure's OnGunShot animation event).
    void Shoot();

    const EnemyLevelData* GetLevelData() const { return levelData_; }
    HealthBehavior* GetHealth() const { return health_.Get(); }
    float GetDamage() const { return damage_; }
    GunBehavior* GetGun() const { return gunBehavior_.Get(); }
    bool IsShooting() const { return !shootingRoutine_.IsEmpty(); }
    bool IsDying() const { return disablingCase_.IsActive(); }
    // A squad member holds it (see above).
    bool IsHeldBySquad() const { return heldBySquad_; }
    // Volleys fired since Init (by the routine and the animation event).
    int GetVolleyCount() const { return volleyCount_; }
    FloatingTextBehavior* GetFloatingText() const { return floatingText_.Get(); }

    // IWeaponPlacementReceiver
    std::vector<WeaponPlacementData>& GetWeaponPlacementData() override { return weaponPlacementData_; }
    GameObject* GetGunHolder() const override { return gunHolder_.Get(); }
    GameObject& GetWeaponReceiverObject() override { return GetGameObject(); }

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

protected:
    void OnDestroy() override;
    void MoveOnPhysicsStep(float stepSeconds) override;

private:
    void HoldAtSquad();
    void SetWalking(bool walking);
    void LoadGun();
    void ReleaseGun();
    void ShowDamage(float damage);
    void Die();
    void FireVolley();
    Routine ShootingRoutine();

    Ref<Animator> animator_;
    Ref<CharacterGraphicsBehavior> characterGraphicsBehavior_;
    Ref<Collider> enemyCollider_;
    Ref<GameObject> gunHolder_;
    Ref<EnemyAnimationCallbackHandler> enemyAnimationCallbackHandler_;
    Ref<ParticleSystem> hitParticle_;
    std::vector<WeaponPlacementData> weaponPlacementData_;

    const EnemyLevelData* levelData_ = nullptr;
    Ref<HealthBehavior> health_;
    float damage_ = 0.0f;
    Ref<GunBehavior> gunBehavior_;
    RoutineHandle shootingRoutine_;
    TweenCase disablingCase_;
    Ref<FloatingTextBehavior> floatingText_;
    double lastTimeFloatingText_ = 0.0;
    float flyingDamage_ = 0.0f;
    int volleyCount_ = 0;
    bool heldBySquad_ = false;
};

// Sits on the enemy's figure and forwards the figure's OnGunShot animation event.
class EnemyAnimationCallbackHandler : public Component {
public:
    EnemyAnimationCallbackHandler() : Component(kNoTicks) {}
    void Init(EnemyBehavior* enemy) { enemy_ = Ref<EnemyBehavior>(enemy); }
    void OnGunShot();

private:
    Ref<EnemyBehavior> enemy_;
};

}  // namespace Lumora
