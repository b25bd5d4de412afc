#pragma once

#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

class BulletBehavior;
class Template;
template <class T>
class PoolGeneric;

// The bullet pool of one bullet template as the guns share it, with the bullets known to be
// free. A spent bullet hands itself back (Return), so that a shot does not scan a pool of
// thousands for an inactive instance; the pool's own scan is the fallback, and it still decides
// what is free (an instance is free when inactive).
//
// A pool that had to grow gets a quarter more instances at once, so that growth stays rare and
// stops soon after the heaviest fire a level brings.
class BulletSupply {
public:
    static constexpr const char* kPoolPrefix = "PlayerBullet_";

    // The supply of "PlayerBullet_<template name>": the one the current engine's guns already
    // share, or one around a pool of that name someone else registered (never destroyed here), or
    // a new pool. Null, with an error naming `user`, when no pool of bullets can be had.
    static std::shared_ptr<BulletSupply> ForTemplate(const Template& bulletTemplate, std::string_view user);

    ~BulletSupply();
    BulletSupply(const BulletSupply&) = delete;
    BulletSupply& operator=(const BulletSupply&) = delete;

    // A free bullet, activated; null when the pool cannot lend.
    BulletBehavior* Take();
    // A bullet that just went inactive.
    void Return(BulletBehavior& bullet);

    PoolGeneric<BulletBehavior>& GetPool() const { return *pool_; }
    const std::string& GetName() const { return name_; }

private:
    BulletSupply(PoolGeneric<BulletBehavior>* pool, bool ownsPool, std::string name);

    PoolGeneric<BulletBehavior>* pool_;
    bool ownsPool_;
    std::string name_;
    std::vector<Ref<BulletBehavior>> free_;
};

}  // namespace Lumora
