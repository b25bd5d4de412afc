#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>

namespace Lumora {

class BulletSupply;
class CapsuleCollider;
class Collider;
class GunBehavior;
class TrailRenderer;
template <class T>
class FieldBuilder;

// One pooled bullet. Flies straight along its forward axis at `speed`; a squad bullet fired by a
// magnet gun drifts towards the squad's line (x = the squad's side shift at launch) and ends its
// range one tenth as far from it as it started. It vanishes (SelfDestroy: back to its pool) at
// the end of its range or on contact:
//   1. with an ITargetable: a squad bullet hits it (damage, its position, the gun's
//      damageMultiplier); an enemy bullet is absorbed;
//   2. an enemy bullet with a squad character: the character takes the damage;
//   3. with a bullet of the other side: both vanish, with the "Hit" particle;
//   4. with anything on the obstacle layer.
// Squad bullets pass through characters; bullets of one side pass through each other.
//
// Init puts the bullet on the squad's or the enemies' bullet layer (PhysicsLayer::PlayerBullet,
// EnemyBullet); which layers those meet is set once for the scene (ConfigurePhysicsLayers).
//
// Authored: trailRenderer (TrailRenderer on a child, may be absent), bulletCollider
// (CapsuleCollider along Z, may be absent): stretched backwards over the distance flown in the
// last physics step so that a fast bullet cannot pass through a thin gate between two steps.
class BulletBehavior : public Component {
public:
    static constexpr const char* HIT_PARTICLE_NAME = "Hit";
    // Bullets drift to this share of their start offset from the squad's line.
    static constexpr float kMagnetEndFactor = 0.1f;
    static constexpr float kUnlimitedRange = -1.0f;

    BulletBehavior();
    ~BulletBehavior() override;

    static void Describe(FieldBuilder<BulletBehavior>& fields);

    // Stores the flight; `selfDestroyDistance` -1 means unlimited (and then no drift). Call after
    // placing and turning the bullet: the drift starts from its world x.
    void Init(GunBehavior* gun, float damage, float speed, float selfDestroyDistance, bool isPlayerShooting,
              bool applyMagnet);
    // Clears the trail and deactivates the bullet (it returns to its pool).
    void SelfDestroy();
    // Where SelfDestroy hands the bullet back (set by the firing gun before Init).
    void SetSupply(const std::weak_ptr<BulletSupply>& supply) { supply_ = supply; }

    GunBehavior* GetGun() const { return gun_.Get(); }
    float GetDamage() const { return damage_; }
    float GetSpeed() const { return speed_; }
    float GetSelfDestroyDistance() const { return selfDestroyDistance_; }
    float GetDistanceTraveled() const { return distanceTraveled_; }
    bool IsPlayerShooting() const { return isPlayerShooting_; }
    bool IsApplyingMagnet() const { return applyMagnet_; }
    float GetBulletStartX() const { return bulletStartX_; }
    float GetBulletFinalX() const { return bulletFinalX_; }

    void OnTriggerEnter(Collider& other) override;

protected:
    void Awake() override;
    void Update() override;

    // The per-frame flight over `deltaSeconds` of game time.
    virtual void Step(float deltaSeconds);
    // Another body entered the bullet's volume.
    virtual void OnContact(Collider& other);

private:
    void UpdateSweep();

    Ref<TrailRenderer> trailRenderer_;
    Ref<CapsuleCollider> bulletCollider_;

    float damage_ = 0.0f;
    float speed_ = 0.0f;
    float selfDestroyDistance_ = -1.0f;
    float distanceTraveled_ = 0.0f;
    bool isPlayerShooting_ = true;
    bool applyMagnet_ = false;
    float bulletStartX_ = 0.0f;
    float bulletFinalX_ = 0.0f;
    Ref<GunBehavior> gun_;
    std::weak_ptr<BulletSupply> supply_;

    // The collider as authored, the base of the sweep, and how far back it reaches now.
    float authoredHeight_ = 0.0f;
    float authoredCenterZ_ = 0.0f;
    float sweepLength_ = 0.0f;
    bool canSweep_ = false;
};

}  // namespace Lumora
