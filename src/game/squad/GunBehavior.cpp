/*
 * Turns a gun record and a shared bullet supply into volleys. Awake joins the supply for the
 * authored template, SetData provides the record, and Shoot needs both before it takes bullets,
 * aims them and starts them. The range is kept apart from the record: it has to be recalculated or
 * set before a volley to affect that volley's bullets.
 */
#include "game/squad/GunBehavior.h"

#include "core/pool/PoolGeneric.h"
#include "game/records/ContentData.h"
#include "game/squad/BulletBehavior.h"
#include "game/squad/BulletSupply.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace Lumora {

GunBehavior::GunBehavior() : Component(kNoTicks) {}  // fires when asked, no per-step work
GunBehavior::~GunBehavior() = default;

void GunBehavior::Describe(FieldBuilder<GunBehavior>& fields) {
    fields.Field("shootPointTransform", &GunBehavior::shootPointTransform_)
        .Field("bulletTemplate", &GunBehavior::bulletTemplate_)
        .Field("magnetBullets", &GunBehavior::magnetBullets_)
        .Field("muzzleParticle", &GunBehavior::muzzleParticle_);
}

void GunBehavior::Awake() {
    const Template* bulletTemplate = bulletTemplate_.Get();
    if (!bulletTemplate) {
        Log::Error("[GunBehavior]: \"" + GetGameObject().GetPath() + "\" has no bullet template; it cannot fire.");
        return;
    }
    // The early return above leaves bulletSupply_ null, which is the state Shoot and the pool
    // getters test for.
    bulletSupply_ = BulletSupply::ForTemplate(*bulletTemplate, GetGameObject().GetPath());
}

void GunBehavior::OnDestroy() { bulletSupply_.reset(); }

PoolGeneric<BulletBehavior>* GunBehavior::GetBulletPool() const {
    return bulletSupply_ ? &bulletSupply_->GetPool() : nullptr;
}

const std::string& GunBehavior::GetBulletPoolName() const {
    // The function returns a reference, so the empty name needs an object that outlives the call.
    static const std::string kNone;
    return bulletSupply_ ? bulletSupply_->GetName() : kNone;
}

void GunBehavior::RecalculateBulletRange(const std::vector<StatModifier>& modifiers, float minRange) {
    const float start = gunData_ ? gunData_->GetBulletRangeMultiplier() : 1.0f;
    // minRange is a floor: a folded 10 with a minRange of 15 gives 15. With a positive floor the
    // result is never -1, so unlimited range has to come through SetBulletRange.
    bulletRange_ = std::max(StatModifier::Fold(modifiers, start), minRange);
}

GameObject* GunBehavior::GetShootPoint() const {
    GameObject* point = shootPointTransform_.Get();
    return point ? point : &GetGameObject();
}

void GunBehavior::Shoot(float damage, bool isPlayerShooting) {
    BulletSupply* supply = bulletSupply_.get();
    if (!gunData_ || !supply) return;

    const Vec3 origin = GetShootPoint()->GetTransform().GetPosition();
    const Vec3 direction = isPlayerShooting ? Vec3::Forward() : -Vec3::Forward();
    const float spread = gunData_->GetSpread();
    const float speed = gunData_->GetBulletSpeed();
    const bool drift = isPlayerShooting && magnetBullets_;
    Random& random = GetWorld().GetRandom();
    ParticleSystem* muzzle = muzzleParticle_.Get();

    const int32_t count = gunData_->GetBulletsCount();
    for (int32_t i = 0; i < count; ++i) {
        BulletBehavior* bullet = supply->Take();
        // Ends the whole volley; bullets already started in this loop are not taken back.
        if (!bullet) return;  // the pool logged why
        Transform& transform = bullet->GetTransform();
        transform.SetPosition(origin);
        // Position, scale and rotation are all written on each take, so nothing is carried over
        // from an earlier use of the bullet.
        transform.SetLocalScale(Vec3::One());

        Vec3 heading = direction;
        if (spread != 0.0f) {
            float angle = random.Range(-spread * 0.5f, spread * 0.5f);
            // With a spread of 20 the angle is drawn from -10 to 10 degrees, and the first
            // bullet's is cut to between -1 and 1. Each bullet draws its own angle, so the volley
            // is scattered at random and not evenly fanned.
            if (i == 0) angle *= kFirstBulletSpreadFactor;
            heading = Quat::AngleAxis(angle, Vec3::Up()) * heading;
        }
        transform.SetRotation(Quat::LookRotation(heading));

        bullet->SetSupply(bulletSupply_);
        bullet->Init(this, damage, speed, bulletRange_, isPlayerShooting, drift);
        // Inside the loop, so it is played once per bullet, and a record with a count of zero
        // shows no muzzle effect.
        if (muzzle) muzzle->Play();
    }
}

}  // namespace Lumora
