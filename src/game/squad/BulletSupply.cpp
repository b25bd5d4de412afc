#include "game/squad/BulletSupply.h"

#include "core/pool/PoolGeneric.h"
#include "core/pool/PoolManager.h"
#include "game/squad/BulletBehavior.h"
#include "platform/content/Template.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

#include <map>

namespace Lumora {
namespace {

using BulletPool = PoolGeneric<BulletBehavior>;

// One engine's supplies in use, by pool name; the last gun to let go of one ends it.
struct BulletSupplies {
    std::map<std::string, std::weak_ptr<BulletSupply>, std::less<>> byName;
};

std::map<std::string, std::weak_ptr<BulletSupply>, std::less<>>& Supplies() {
    return Engine::CurrentService<BulletSupplies>().byName;
}

}  // namespace

BulletSupply::BulletSupply(PoolGeneric<BulletBehavior>* pool, bool ownsPool, std::string name)
    : pool_(pool), ownsPool_(ownsPool), name_(std::move(name)) {}

BulletSupply::~BulletSupply() {
    auto& supplies = Supplies();
    if (auto it = supplies.find(name_); it != supplies.end() && it->second.expired()) supplies.erase(it);
    if (!ownsPool_) return;
    PoolManager::DestroyPool(pool_);
    delete pool_;
}

std::shared_ptr<BulletSupply> BulletSupply::ForTemplate(const Template& bulletTemplate, std::string_view user) {
    std::string name = std::string(kPoolPrefix) + bulletTemplate.GetName();
    auto& supplies = Supplies();

    // A pool whose bullets went with a scene being replaced is not reused: the new scene's guns
    // get a pool of their own, which takes over the name.
    IPool* registered = PoolManager::HasPool(name) ? PoolManager::GetPoolByName(name) : nullptr;
    if (registered && !registered->IsOwnerGone()) {
        if (auto it = supplies.find(name); it != supplies.end()) {
            if (std::shared_ptr<BulletSupply> supply = it->second.lock(); supply && supply->pool_ == registered) return supply;
        }
        auto* typed = dynamic_cast<BulletPool*>(registered);
        if (!typed) {
            Log::Error("[GunBehavior]: the pool \"" + name + "\" is not a pool of bullets; \"" + std::string(user) +
                       "\" cannot fire.");
            return nullptr;
        }
        std::shared_ptr<BulletSupply> supply(new BulletSupply(typed, false, name));
        supplies[name] = supply;
        return supply;
    }

    auto* pool = new BulletPool(&bulletTemplate, name);
    if (!pool->IsInited()) {
        // The pool logged why (a template without BulletBehavior).
        delete pool;
        return nullptr;
    }
    std::shared_ptr<BulletSupply> supply(new BulletSupply(pool, true, name));
    supplies[name] = supply;
    return supply;
}

BulletBehavior* BulletSupply::Take() {
    while (!free_.empty()) {
        BulletBehavior* bullet = free_.back().Get();
        free_.pop_back();
        // Someone else may have taken it through the pool meanwhile.
        if (!bullet || bullet->GetGameObject().IsActiveSelf()) continue;
        bullet->GetGameObject().SetActive(true);
        return bullet;
    }
    const size_t before = pool_->Count();
    BulletBehavior* bullet = pool_->GetPooledComponent();
    if (pool_->Count() > before) {
        const size_t grown = pool_->Count() + pool_->Count() / 4;
        pool_->CreatePoolObjects(static_cast<int>(grown));
    }
    return bullet;
}

void BulletSupply::Return(BulletBehavior& bullet) { free_.emplace_back(bullet); }

}  // namespace Lumora
