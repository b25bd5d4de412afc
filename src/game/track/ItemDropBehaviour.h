#pragma once

#include "core/tween/TweenCase.h"
#include "game/track/BaseDropBehaviour.h"
#include "platform/scene/Ref.h"

#include <array>
#include <cstdint>

namespace Lumora {

class Animator;
class Collider;
template <class T>
class FieldBuilder;

// A coin or heal item on the road. Thrown with its collect trigger off; on landing its idle
// animation and trail come on and, after availableToPickDelay, the trigger. A squad member that
// touches the trigger collects it: the item flies into the character for 0.2 s and then pays
// (money to the currency, hit points to the squad). Paid once, however many members touch it.
//
// A collectable item also draws itself to the squad when a member passes within magnetRadius
// (on the road's plane): it flies into the nearest member over magnetFlightTime, following it,
// and pays on arrival. So coins left beside the squad's path are not lost to a player who steered
// around them.
//
// Authored: animator (Animator, may be absent), triggerRef (Collider), trailObject (object, may
// be absent), autoPickDelay, magnetRadius (0: only a touch collects), magnetFlightTime.
class ItemDropBehaviour : public BaseDropBehaviour {
public:
    static constexpr float kPickFlightTime = 0.2f;
    static constexpr float kPickFlightHeight = 0.625f;
    static constexpr float kDefaultMagnetFlightTime = 0.35f;

    static void Describe(FieldBuilder<ItemDropBehaviour>& fields);
    template <class B>
    static void DescribeItem(B& fields) {
        BaseDropBehaviour::DescribeBase(fields);
        fields.Field("animator", &ItemDropBehaviour::animator_)
            .Field("triggerRef", &ItemDropBehaviour::triggerRef_)
            .Field("trailObject", &ItemDropBehaviour::trailObject_)
            .Field("magnetRadius", &ItemDropBehaviour::magnetRadius_)
            .Field("magnetFlightTime", &ItemDropBehaviour::magnetFlightTime_);
    }

    void Initialise(const DropData& dropData, float availableToPickDelay, bool ignoreCollector) override;
    void Pick(CharacterBehavior* character, bool moveToPlayer) override;
    void Throw(const Vec3& position, const AnimationCurve& movementHorizontalCurve,
               const AnimationCurve& movementVerticalCurve, float time) override;
    void Drop() override;

    // Back to the pool without paying: deactivated, no longer moved or listed as lying around.
    void ItemDisable();

    // The collect trigger is on.
    bool IsCollectable() const;
    // Flies into the character, following it, and pays on arrival (the magnet's pick).
    void Attract(CharacterBehavior& character);
    float GetMagnetRadius() const { return magnetRadius_; }

    void OnTriggerEnter(Collider& other) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    // Stops the throw and the trigger; false when it was picked already.
    bool BeginPick();
    void OnLanded();
    void Collect(CharacterBehavior* character);
    void KillTweens();

    Ref<Animator> animator_;
    Ref<Collider> triggerRef_;
    Ref<GameObject> trailObject_;
    float magnetRadius_ = 0.0f;
    float magnetFlightTime_ = kDefaultMagnetFlightTime;
    std::array<TweenCase, 2> throwTweenCases_;  // horizontal, vertical
    TweenCase availableCase_;                   // turns the trigger on after landing
    TweenCase pickCase_;                        // the flight into the character
    uint32_t clearedListener_ = 0;              // on the squad's Cleared; 0 when not subscribed
};

// A heal item: collected like a coin, it heals the squad.
class HealDropBehaviour : public ItemDropBehaviour {
public:
    static void Describe(FieldBuilder<HealDropBehaviour>& fields);
    bool IsPickable(const CharacterBehavior* /*character*/) const override { return true; }
};

}  // namespace Lumora
