#include "game/squad/GunBehavior.h"

#include "core/pool/PoolGeneric.h"
#include "core/pool/PoolManager.h"
#include "game/level/ContentData.h"
#include "game/squad/BulletBehavior.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <map>

namespace Lumora {
namespace {

using BulletPool = PoolGeneric<BulletBehavior>;

// Bullet pools made by guns, by name, so that a second gun of the same bullet template shares
// the first one's pool and the last gun to go destroys it.
std::map<std::string, std::weak_ptr<BulletPool>, std::less<>>& SharedPools() {
    static std::map<std::string, std::weak_ptr<BulletPool>, std::less<>> pools;
    return pools;
}

void DestroySharedPool(BulletPool* pool) {
    auto& pools = SharedPools();
    if (auto it = pools.find(pool->Name()); it != pools.end() && it->second.expired()) pools.erase(it);
    PoolManager::DestroyPool(pool);
    delete pool;
}

}  // namespace

GunBehavior::GunBehavior() : Component(kNoTicks) {}  // fires when asked, no per-step work
GunBehavior::~GunBehavior() = default;

void GunBehavior::Describe(FieldBuilder<GunBehavior>& fields) {
    fields.Field("shootPointTransform", &GunBehavior::shootPointTransform_)
        .Field("bulletTemplate", &GunBehavior::bulletTemplate_)
        .Field("magnetBullets", &GunBehavior::magnetBullets_)
        .Field("muzzleParticle", &GunBehavior::muzzleParticle_);
}

void GunBehavior::Awake() { AcquireBulletPool(); }

void GunBehavior::OnDestroy() { bulletPool_.reset(); }

void GunBehavior::AcquireBulletPool() {
    const Template* bulletTemplate = bulletTemplate_.Get();
    if (!bulletTemplate) {
        Log::Error("[GunBehavior]: \"" + GetGameObject().GetPath() + "\" has no bullet template; it cannot fire.");
        return;
    }
    bulletPoolName_ = std::string(kBulletPoolPrefix) + bulletTemplate->GetName();
    auto& shared = SharedPools();

    if (PoolManager::HasPool(bulletPoolName_)) {
        IPool* registered = PoolManager::GetPoolByName(bulletPoolName_);
        if (auto it = shared.find(bulletPoolName_); it != shared.end()) {
            if (std::shared_ptr<BulletPool> pool = it->second.lock(); pool && pool.get() == registered) {
                bulletPool_ = std::move(pool);
                return;
            }
        }
        // Made by someone else, who keeps it: use it, never destroy it.
        if (auto* typed = dynamic_cast<BulletPool*>(registered)) {
            bulletPool_ = std::shared_ptr<BulletPool>(typed, [](BulletPool*) {});
            return;
        }
        Log::Error("[GunBehavior]: the pool \"" + bulletPoolName_ + "\" is not a pool of bullets; \"" +
                   GetGameObject().GetPath() + "\" cannot fire.");
        return;
    }

    auto* pool = new BulletPool(bulletTemplate, bulletPoolName_);
    if (!pool->IsInited()) {
        // The pool logged why (a template without BulletBehavior, a name clash).
        delete pool;
        return;
    }
    bulletPool_ = std::shared_ptr<BulletPool>(pool, DestroySharedPool);
    shared[bulletPoolName_] = bulletPool_;
}

void GunBehavior::RecalculateBulletRange(const std::vector<StatModifier>& modifiers, float minRange) {
    const float start = gunData_ ? gunData_->GetBulletRangeMultiplier() : 1.0f;
    bulletRange_ = std::max(StatModifier::Fold(modifiers, start), minRange);
}

GameObject* GunBehavior::GetShootPoint() const {
    GameObject* point = shootPointTransform_.Get();
    return point ? point : &GetGameObject();
}

void GunBehavior::Shoot(float damage, bool isPlayerShooting) {
    BulletPool* pool = bulletPool_.get();
    if (!gunData_ || !pool) return;

    const Vec3 origin = GetShootPoint()->GetTransform().GetPosition();
    const Vec3 direction = isPlayerShooting ? Vec3::Forward() : -Vec3::Forward();
    const float spread = gunData_->GetSpread();
    const float speed = gunData_->GetBulletSpeed();
    const bool drift = isPlayerShooting && magnetBullets_;
    Random& random = GetWorld().GetRandom();
    ParticleSystem* muzzle = muzzleParticle_.Get();

    const int32_t count = gunData_->GetBulletsCount();
    for (int32_t i = 0; i < count; ++i) {
        BulletBehavior* bullet = pool->GetPooledComponent();
        if (!bullet) return;  // the pool logged why
        Transform& transform = bullet->GetTransform();
        transform.SetPosition(origin);
        transform.SetLocalScale(Vec3::One());

        Vec3 heading = direction;
        if (spread != 0.0f) {
            float angle = random.Range(-spread * 0.5f, spread * 0.5f);
            if (i == 0) angle *= kFirstBulletSpreadFactor;
            heading = Quat::AngleAxis(angle, Vec3::Up()) * heading;
        }
        transform.SetRotation(Quat::LookRotation(heading));

        bullet->Init(this, damage, speed, bulletRange_, isPlayerShooting, drift);
        if (muzzle) muzzle->Play();
    }
}

}  // namespace Lumora
