#pragma once

#include "game/squad/StatModifier.h"
#include "platform/content/TemplateRef.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace Lumora {

class BulletBehavior;
class BulletSupply;
class GameObject;
class GunData;
class ParticleSystem;
template <class T>
class PoolGeneric;
template <class T>
class FieldBuilder;

// A gun model carried by a character, an enemy or a gun booster. Pooled per gun id by the skins
// manager, which hands it its catalogue record (SetData). Fires volleys of pooled bullets from
// its shoot point: forward (+Z) for the squad, backward for enemies.
//
// Bullets come from one pool per bullet template, named "PlayerBullet_<template name>" for
// squad and enemy guns alike, shared by every gun with that template (BulletSupply). The guns
// that made or joined a pool share it; it is destroyed with the last of them, not with the
// first (a gun that found a pool made by someone else leaves it alone).
//
// Authored: shootPointTransform (object; the gun's own object when absent), bulletTemplate
// (template with a BulletBehavior), magnetBullets (squad bullets drift towards the squad's
// line), muzzleParticle (ParticleSystem, may be absent).
class GunBehavior : public Component {
public:
    // The share of a volley's drawn angle the first bullet keeps: it flies almost straight.
    static constexpr float kFirstBulletSpreadFactor = 0.1f;

    GunBehavior();
    ~GunBehavior() override;

    static void Describe(FieldBuilder<GunBehavior>& fields);

    // The catalogue record (the database outlives every gun); set each time the gun is handed out.
    void SetData(const GunData* data) { gunData_ = data; }
    const GunData* GetData() const { return gunData_; }
    const GunData* GetGunData() const { return gunData_; }

    // The modifiers folded over the gun's bulletRangeMultiplier, at least `minRange`.
    void RecalculateBulletRange(const std::vector<StatModifier>& modifiers, float minRange);
    // The distance a bullet of this gun flies; -1 means unlimited.
    float GetBulletRange() const { return bulletRange_; }
    void SetBulletRange(float range) { bulletRange_ = range; }

    // One volley of GunData's bulletsCount bullets, each with the full `damage`. Does nothing
    // without a record or a bullet pool.
    void Shoot(float damage, bool isPlayerShooting);

    GameObject* GetShootPoint() const;
    // The authored bullet template; null when it was authored empty.
    const Template* GetBulletTemplate() const { return bulletTemplate_.Get(); }
    bool HasMagnetBullets() const { return magnetBullets_; }
    // Null when the bullet template is missing or unusable.
    PoolGeneric<BulletBehavior>* GetBulletPool() const;
    // Empty when there is no pool.
    const std::string& GetBulletPoolName() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:

    Ref<GameObject> shootPointTransform_;
    TemplateRef bulletTemplate_;
    bool magnetBullets_ = false;
    Ref<ParticleSystem> muzzleParticle_;

    const GunData* gunData_ = nullptr;
    std::shared_ptr<BulletSupply> bulletSupply_;  // shared with the guns of the same bullet template
    float bulletRange_ = 1.0f;
};

}  // namespace Lumora
