#pragma once

#include "core/tween/TweenCase.h"
#include "game/squad/IWeaponPlacementReceiver.h"
#include "game/squad/StatModifier.h"
#include "game/squad/WeaponPlacementData.h"
#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

#include <vector>

namespace Lumora {

class CharacterData;
class Collider;
class EnemyBehavior;
class GameObject;
class GunBehavior;
class HealthBehavior;
class IObstacle;
class ParticleSystem;
class PlayerBehavior;
template <class T>
class FieldBuilder;

// One armed member of the squad: health, one gun, a formation slot, the firing routine, contacts
// with obstacles and enemies, damage, healing and death. Made new from its template by the skins
// manager for each use (SetData loads its gun) and destroyed by Clear; the gun goes back to its
// pool. The same component stands on a character booster until the squad takes it in (Init), so
// Player may be empty.
//
// Two kinds: HumanoidCharacterBehavior (animated figure with CharacterGraphicsBehavior, dies
// over 3 s) and GunCharacterBehavior (its own Animator, leaves the squad at once and lies a second).
//
// Contacts: a body on the obstacle layer (PhysicsLayer::Obstacle) with an obstacle (IObstacle)
// trades health with it (the character takes the obstacle's health; if that was below the
// character's health the character destroys the obstacle and collects its drops, otherwise the
// obstacle loses the character's health); with an enemy, the enemy takes the character's health
// and then the character the enemy's. (Crossing the first-stage finish is the finish's to report:
// the level controller listens and moves play to stage 2.) An immortal character takes no damage
// but still deals it.
//
// Authored: healthBehavior, characterCollider, hitParticle, moneyPickupParticle, gunHolder,
// weaponPlacementData (how each gun sits on this character; others sit at the holder's origin).
// (Files calling DescribeBase include HealthBehavior, Collider, ParticleSystem and GameObject.)
class CharacterBehavior : public Component, public IWeaponPlacementReceiver {
public:
    static constexpr float kSlideSeconds = 0.5f;

    CharacterBehavior();
    ~CharacterBehavior() override;

    template <class B>
    static void DescribeBase(B& fields) {
        fields.Field("healthBehavior", &CharacterBehavior::healthBehavior_)
            .Field("characterCollider", &CharacterBehavior::characterCollider_)
            .Field("hitParticle", &CharacterBehavior::hitParticle_)
            .Field("moneyPickupParticle", &CharacterBehavior::moneyPickupParticle_)
            .Field("gunHolder", &CharacterBehavior::gunHolder_)
            .Field("weaponPlacementData", &CharacterBehavior::weaponPlacementData_);
    }
    static void Describe(FieldBuilder<CharacterBehavior>& fields);

    // Joins `player` on `formationPosition` at full health of `maxHealth`, collider on.
    virtual void Init(PlayerBehavior* player, GameObject* formationPosition, float maxHealth);
    // The catalogue record (the database outlives every character); loads the gun.
    void SetData(const CharacterData* data);
    const CharacterData* GetData() const { return data_; }
    // Gives a gun still held back to its pool, then takes the locked gun, or the squad's gun,
    // from the engine's skins provider.
    virtual void LoadGun();
    // The carried gun back to its pool, then LoadGun.
    void ReinitGun();

    // The three recalculations of the stat arithmetic (range goes to the gun; nothing without one).
    void RecalculateBulletRange(const std::vector<StatModifier>& modifiers, float minRange);
    void RecalculateDamage(const std::vector<StatModifier>& modifiers, float minDamage);
    // A changed rate restarts a running firing routine (next shot one frame later).
    void RecalculateFireRate(const std::vector<StatModifier>& modifiers, float minFireRate);

    // Slides to a new slot over 0.5 s (sine in-out).
    void ChangeFormationPosition(GameObject* newFormationPosition);
    // On the slot's world position (or between the old and new during a slide) plus `shift`.
    void UpdatePosition(const Vec3& shift);

    virtual void EnableMovingAnimation() {}
    virtual void DisableMovingAnimation() {}
    // For booster characters: full health, bar hidden.
    void DisableHealthbar();

    // Starts the firing routine unless one runs: one frame, then a shot every 1 / FireRate s of
    // game time while gameplay is active.
    void StartShooting();
    void StopShooting();
    bool IsShooting() const;
    virtual void PlayShootingAnimation() {}

    void MakeImmortal() { isImmortal_ = true; }
    void RemoveImmortality() { isImmortal_ = false; }
    bool IsImmortal() const { return isImmortal_; }

    // Ignored while immortal; the hit point is not used.
    void TakeDamage(float damage, const Vec3& hitPoint);
    // The modifier applied to the current health (never above the maximum); dies at 0. Works on
    // immortal characters too.
    void AddHealth(const StatModifier& modifier);
    // Heals, capped at the maximum.
    void AddHealth(float value);
    virtual void PlayGetHitAnimation() {}
    // Leaves the squad for good (see LeaveSquad), then the kind's own dying.
    virtual void Die();
    // Gun back to its pool, firing stopped, health restored, object destroyed. Idempotent.
    virtual void Clear();

    void EnableCollider();
    void DisableCollider();
    void OnMoneyPickedUp();

    void OnTriggerEnter(Collider& other) override;

    // The squad it stands in; null on a booster and once it has died.
    PlayerBehavior* GetPlayer() const { return player_.Get(); }
    bool HasDied() const { return hasDied_; }
    GunBehavior* GetGunBehavior() const { return gun_.Get(); }
    HealthBehavior* GetHealth() const { return healthBehavior_.Get(); }
    // IWeaponPlacementReceiver
    std::vector<WeaponPlacementData>& GetWeaponPlacementData() override { return weaponPlacementData_; }
    GameObject* GetGunHolder() const override { return gunHolder_.Get(); }
    GameObject& GetWeaponReceiverObject() override { return GetGameObject(); }
    GameObject* GetFormationPosition() const { return formationPosition_.Get(); }
    bool IsFormationPositionChanging() const { return isFormationPositionChanging_; }
    float GetDamage() const { return damage_; }
    float GetFireRate() const { return fireRate_; }
    float GetCurrentHealth() const;

protected:
    void Awake() override;
    void OnDestroy() override;

    // A member that has died takes nothing and counts for nothing: its collider goes off (no gate,
    // booster, drop, finish, obstacle or bullet meets the body that lies there), it forgets its
    // squad, and then the squad hears of the death (which may end the level).
    void LeaveSquad();
    // The firing routine started (true) or stopped (false); the humanoid shows its aiming state.
    virtual void OnFiringChanged(bool /*firing*/) {}
    // The gun's catalogue multiplier, 1 without a gun (or a gun without a record).
    float GunDamageMultiplier() const;
    float GunFireRateMultiplier() const;

private:
    Routine FiringRoutine();
    void ReleaseGun();
    void HitObstacle(IObstacle& obstacle);
    void HitEnemy(EnemyBehavior& enemy);

    Ref<HealthBehavior> healthBehavior_;
    Ref<Collider> characterCollider_;
    Ref<ParticleSystem> hitParticle_;
    Ref<ParticleSystem> moneyPickupParticle_;
    Ref<GameObject> gunHolder_;
    std::vector<WeaponPlacementData> weaponPlacementData_;

    const CharacterData* data_ = nullptr;
    Ref<PlayerBehavior> player_;
    Ref<GunBehavior> gun_;
    float damage_ = 0.0f;
    float fireRate_ = 1.0f;
    bool isImmortal_ = false;
    bool hasDied_ = false;
    Ref<GameObject> formationPosition_;
    Ref<GameObject> oldFormationPosition_;
    float formationT_ = 0.0f;
    bool isFormationPositionChanging_ = false;
    TweenCase formationCase_;
    RoutineHandle shootingRoutine_;
};

}  // namespace Lumora
