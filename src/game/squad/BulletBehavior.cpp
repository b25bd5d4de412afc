/*
 * Carries a bullet from launch to its end: Init stores the flight, Step moves the bullet each
 * frame and stretches its collider backwards, and a contact or the end of the range leads to
 * SelfDestroy, which hands it to its supply. The object's active flag tells a live bullet from a
 * spent one, and both the contact handling and the hand-back test it. Awake has to read the
 * authored collider size before a sweep changes it.
 */
#include "game/squad/BulletBehavior.h"

#include "core/particles/ParticleCase.h"
#include "core/particles/ParticlesController.h"
#include "game/records/ContentData.h"
#include "game/records/PhysicsHelper.h"
#include "game/records/PhysicsLayer.h"
#include "game/squad/BulletSupply.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/squad/ITargetable.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Lumora {

BulletBehavior::BulletBehavior() = default;
BulletBehavior::~BulletBehavior() = default;

void BulletBehavior::Describe(FieldBuilder<BulletBehavior>& fields) {
    fields.Field("trailRenderer", &BulletBehavior::trailRenderer_).Field("bulletCollider", &BulletBehavior::bulletCollider_);
}

void BulletBehavior::Awake() {
    // Only a capsule along local Z (direction 2) is swept, because UpdateSweep changes just the
    // height and center.z; another collider keeps its authored shape.
    if (const CapsuleCollider* capsule = bulletCollider_.Get(); capsule && capsule->direction == 2) {
        authoredHeight_ = capsule->height;
        authoredCenterZ_ = capsule->center.z;
        canSweep_ = true;
    }
}

void BulletBehavior::Init(GunBehavior* gun, float damage, float speed, float selfDestroyDistance, bool isPlayerShooting,
                          bool applyMagnet) {
    gun_ = Ref<GunBehavior>(gun);
    damage_ = damage;
    speed_ = speed;
    selfDestroyDistance_ = selfDestroyDistance;
    isPlayerShooting_ = isPlayerShooting;
    applyMagnet_ = applyMagnet;
    if (applyMagnet_) {
        const PlayerBehavior* squad = PlayerBehavior::Instance();
        const float line = squad ? squad->GetCurrentSideShift() : 0.0f;
        bulletStartX_ = GetTransform().GetPosition().x;
        // With the squad's line at x = 2 and a start at x = 7, the drift ends at 2 + 5 * 0.1 =
        // 2.5. Without a squad the line is x = 0.
        bulletFinalX_ = line + (bulletStartX_ - line) * kMagnetEndFactor;
    }
    distanceTraveled_ = 0.0f;
    SetLayer(GetGameObject(), isPlayerShooting ? PhysicsLayer::PlayerBullet : PhysicsLayer::EnemyBullet);
    // A reused bullet may still carry the stretch of its last flight; this brings the collider
    // back to its authored size.
    sweepLength_ = 0.0f;
    UpdateSweep();
    if (TrailRenderer* trail = trailRenderer_.Get()) {
        trail->Clear();
        trail->GetGameObject().SetActive(true);
    }
}

void BulletBehavior::SelfDestroy() {
    TrailRenderer* trail = trailRenderer_.Get();
    if (trail) trail->Clear();
    // Read before the deactivation, so that a second call on a spent bullet does not put it into
    // the supply twice.
    const bool wasActive = GetGameObject().IsActiveSelf();
    GetGameObject().SetActive(false);
    if (trail) trail->GetGameObject().SetActive(false);
    if (!wasActive) return;
    if (std::shared_ptr<BulletSupply> supply = supply_.lock()) supply->Return(*this);
}

void BulletBehavior::Update() { Step(GetWorld().GetTime().DeltaTime()); }

void BulletBehavior::Step(float deltaSeconds) {
    Transform& transform = GetTransform();
    const float move = speed_ * deltaSeconds;
    Vec3 position = transform.GetPosition() + transform.Forward() * move;
    // The sweep grows with the path flown up to the length of one physics step: at speed 50 and a
    // step of 0.02 s it would stop at 1 unit.
    sweepLength_ = std::min(sweepLength_ + move, speed_ * static_cast<float>(Time::kFixedDeltaTime));

    // Leaving here also skips the drift below, which divides by the range.
    if (selfDestroyDistance_ == kUnlimitedRange) {
        transform.SetPosition(position);
        UpdateSweep();
        return;
    }
    distanceTraveled_ += move;
    if (applyMagnet_) {
        const float t = std::clamp(distanceTraveled_ / selfDestroyDistance_, 0.0f, 1.0f);
        position.x = bulletStartX_ + (bulletFinalX_ - bulletStartX_) * t;
    }
    transform.SetPosition(position);
    UpdateSweep();
    if (distanceTraveled_ >= selfDestroyDistance_) SelfDestroy();
}

// The volume reaches back over the path flown since the previous physics step (never behind
// the muzzle), so that a bullet faster than a gate is thick still meets it.
void BulletBehavior::UpdateSweep() {
    if (!canSweep_) return;
    CapsuleCollider* capsule = bulletCollider_.Get();
    if (!capsule) return;
    // Moving the centre back by half the added height keeps the front end in place: height 1
    // around z = 0, stretched by 2, becomes height 3 around z = -1, and the front stays at 0.5.
    capsule->height = authoredHeight_ + sweepLength_;
    capsule->center.z = authoredCenterZ_ - sweepLength_ * 0.5f;
}

void BulletBehavior::OnTriggerEnter(Collider& other) { OnContact(other); }

void BulletBehavior::OnContact(Collider& other) {
    GameObject& self = GetGameObject();
    // A bullet already spent by an earlier contact must not hit a second body.
    if (!self.IsActiveSelf()) return;
    GameObject& body = other.GetGameObject();
    const Vec3 position = GetTransform().GetPosition();

    if (ITargetable* target = body.GetComponent<ITargetable>()) {
        if (isPlayerShooting_) {
            const GunBehavior* gun = gun_.Get();
            const GunData* data = gun ? gun->GetGunData() : nullptr;
            target->GetHit(damage_, position, data ? data->GetDamageMultiplier() : 1.0f);
        }
        // Targets absorb enemy fire.
        SelfDestroy();
    } else if (!isPlayerShooting_) {
        if (CharacterBehavior* character = body.GetComponent<CharacterBehavior>()) {
            character->TakeDamage(damage_, position);
            SelfDestroy();
        }
    }
    if (!self.IsActiveSelf()) return;

    // No check that the other bullet is still active: the first of a pair to react has
    // already vanished when the second one hears of it, and both must go.
    if (const BulletBehavior* bullet = body.GetComponent<BulletBehavior>();
        bullet && bullet->isPlayerShooting_ != isPlayerShooting_) {
        ParticlesController::PlayParticle(HIT_PARTICLE_NAME).SetPosition(position);
        SelfDestroy();
        return;
    }
    if (body.GetLayer() == PhysicsHelper::LAYER_OBSTACLE) SelfDestroy();
}

}  // namespace Lumora
