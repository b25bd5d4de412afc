#pragma once

#include "core/tween/TweenCase.h"
#include "game/movement/OppositeMover.h"
#include "game/records/IClearable.h"
#include "game/records/ILevelInitable.h"
#include "game/records/IPickableGameplayElement.h"
#include "game/squad/ITargetable.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class GateLevelData;
class PlayerBehavior;

// Base of the gates: a panel across part of the road that acts on the whole squad once, when
// the first squad member runs through it. Bullets make it flinch (a bounce of its panel, the
// "Gate Hit" particle and the hit sound). Once taken it shrinks away (with its pick-up particle
// when it has one) and clears itself back into its pool.
//
// Authored: gateCollider (trigger), gatePickUpParticle (may be absent: the gate then vanishes at
// once), gateVisuals (what shrinks), bouncableVisuals (what bounces).
class GateBehavior : public OppositeMover,
                     public ITargetable,
                     public ILevelInitable,
                     public IClearable,
                     public IPickableGameplayElement {
public:
    static constexpr const char* PARTICLE_HIT_NAME = "Gate Hit";
    static constexpr const char* REVERSABLE_BOUNCE = "Reversable Bounce";
    static constexpr const char* BACK_IN_MIDDLE = "BackInMiddle";
    static constexpr float kBounceScale = 1.1f;
    static constexpr float kBounceTime = 0.15f;
    static constexpr float kShrinkTime = 0.4f;

    // Placed at the record's position, registered as a mover, pickable. A record of another kind
    // is logged and leaves the gate uninitialised.
    void Init(const AbstractLevelData* data) override;
    // Does nothing unless initialised, so the several ways a gate ends clear it once. Kills its
    // tweens, so a shrink still running cannot clear the gate again after the pool reused it.
    void Clear() override;
    // A squad bullet's hit; `damage` does not matter to gates.
    void GetHit(float damage, const Vec3& hitPoint, float gunModifier) override;
    // The effect on the squad. The base starts the disappearance; the forms add the effect.
    virtual void Apply(PlayerBehavior& player);

    bool CanBePickedUp() const override { return canBePickedUp_; }
    void SetCanBePickedUp(bool canBePickedUp) override { canBePickedUp_ = canBePickedUp; }
    float GetPosZ() const override;
    PickedUpEvent& OnPickedUp() override { return onPickedUp_; }

    // The record of the last successful Init; null before.
    const GateLevelData* GetData() const { return data_; }
    bool IsInited() const { return isInited_; }
    bool IsBouncing() const;

    template <class B>
    static void DescribeBase(B& fields) {
        DescribeMover(fields);
        fields.Field("gateCollider", &GateBehavior::gateCollider_)
            .Field("gatePickUpParticle", &GateBehavior::gatePickUpParticle_)
            .Field("gateVisuals", &GateBehavior::gateVisuals_)
            .Field("bouncableVisuals", &GateBehavior::bouncableVisuals_);
    }

    void OnTriggerEnter(Collider& other) override;

protected:
    // The form's own set-up, after the base has placed the gate.
    virtual void OnInit(const GateLevelData& /*data*/) {}
    // Plays the pick-up particle; the gate clears when it ends.
    virtual void PlayParticle();
    static void PlayGateSound(bool positive);

    void Update() override;
    void OnDestroy() override;

private:
    void KillTweens();

    const GateLevelData* data_ = nullptr;
    Ref<Collider> gateCollider_;
    Ref<ParticleSystem> gatePickUpParticle_;
    Ref<GameObject> gateVisuals_;
    Ref<GameObject> bouncableVisuals_;
    bool isInited_ = false;
    bool canBePickedUp_ = false;
    TweenCase bounceCase_;
    TweenCase shrinkCase_;
    bool particlePlaying_ = false;  // the pick-up particle runs; Clear follows its end
    PickedUpEvent onPickedUp_;
};

}  // namespace Lumora
