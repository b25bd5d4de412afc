#pragma once

#include "core/tween/TweenCase.h"
#include "game/movement/OppositeMover.h"
#include "game/records/IClearable.h"
#include "game/records/ILevelInitable.h"
#include "game/records/IPickableGameplayElement.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class BoosterLevelData;
class PlayerBehavior;

// Base of the boosters: a pick-up on the road, usually standing on an obstacle. While the
// obstacle stands the booster cannot be touched; when it breaks the booster is released and,
// by its template, either waits to be run into (collider on) or flies to the squad's first
// character (over distance / kFlightSpeed seconds, homing on it) and is applied on arrival.
// Taken, it shrinks away (with its pick-up particle when it has one) and clears itself.
//
// Authored: boosterCollider (trigger), applyOnObstacleDestroyed, pickUpParticle (may be absent),
// visuals (what shrinks).
class BoosterBehavior : public OppositeMover, public ILevelInitable, public IClearable, public IPickableGameplayElement {
public:
    static constexpr float kFlightSpeed = 20.0f;  // world units per second of the released flight
    static constexpr float kShrinkTime = 0.4f;
    static constexpr const char* BACK_IN_MIDDLE = "BackInMiddle";

    // Placed at the record's position, set up by its form, registered as a mover, pickable. A
    // record of another kind is logged and leaves the booster uninitialised.
    void Init(const AbstractLevelData* data) override;
    // Does nothing unless initialised. Stops the flight and any shrink and forgets the obstacle.
    void Clear() override;
    // Raised to the obstacle's booster height, untouchable until that obstacle breaks.
    void LinkToObstacle(ObstacleBehavior& obstacle);
    // The effect, then the disappearance and the sound.
    void PickUpBooster(PlayerBehavior& player);
    virtual void Apply(PlayerBehavior& player) = 0;

    bool CanBePickedUp() const override { return canBePickedUp_; }
    void SetCanBePickedUp(bool canBePickedUp) override { canBePickedUp_ = canBePickedUp; }
    float GetPosZ() const override;
    PickedUpEvent& OnPickedUp() override { return onPickedUp_; }

    // The record of the last successful Init; null before.
    const BoosterLevelData* GetBoosterData() const { return boosterData_; }
    ObstacleBehavior* GetLinkedObstacle() const { return linkedObstacle_.Get(); }
    bool IsInited() const { return isInited_; }
    bool IsFlying() const;
    bool GetApplyOnObstacleDestroyed() const { return applyOnObstacleDestroyed_; }
    Collider* GetBoosterCollider() const { return boosterCollider_.Get(); }

    template <class B>
    static void DescribeBase(B& fields) {
        DescribeMover(fields);
        fields.Field("boosterCollider", &BoosterBehavior::boosterCollider_)
            .Field("applyOnObstacleDestroyed", &BoosterBehavior::applyOnObstacleDestroyed_)
            .Field("pickUpParticle", &BoosterBehavior::pickUpParticle_)
            .Field("visuals", &BoosterBehavior::visuals_);
    }

    void OnTriggerEnter(Collider& other) override;

protected:
    // The form's set-up step, after the base placed the booster: the base one turns the collider
    // on exactly when nothing stands under it.
    virtual void OnInit(const BoosterLevelData& data);
    void SetColliderEnabled(bool enabled);
    virtual void PlayBoosterSound();

    void Update() override;
    void OnDestroy() override;

private:
    void OnObstacleDestroyed(IObstacle& obstacle);
    void Unsubscribe();
    void FlyTo(CharacterBehavior& character);
    void KillTweens();

    const BoosterLevelData* boosterData_ = nullptr;
    Ref<ObstacleBehavior> linkedObstacle_;
    Ref<Collider> boosterCollider_;
    bool applyOnObstacleDestroyed_ = false;
    Ref<ParticleSystem> pickUpParticle_;
    Ref<GameObject> visuals_;
    bool canBePickedUp_ = false;
    bool isInited_ = false;
    PickedUpEvent onPickedUp_;
    TweenCase floatTweenCase_;
    TweenCase shrinkCase_;
    bool particlePlaying_ = false;
    bool subscribed_ = false;
    ObstacleBehavior::ObstacleCallback::ListenerId obstacleListener_ = 0;
};

}  // namespace Lumora
