#pragma once

#include "game/level/IClearable.h"
#include "game/level/ILevelInitable.h"
#include "game/level/IPickableGameplayElement.h"
#include "game/movement/OppositeMover.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class BoosterLevelData;
class ObstacleBehavior;

// Base of the boosters: a pick-up on the road, usually standing on an obstacle that must be
// broken first.
//
// Minimal for now: it takes its record, stands at the record's position, registers as a mover,
// is pickable, can be linked to the obstacle under it (raised to its booster height, collider off
// while the obstacle stands) and clears itself back into its pool. Release, flight and pick-up
// effects come with the booster work.
class BoosterBehavior : public OppositeMover, public ILevelInitable, public IClearable, public IPickableGameplayElement {
public:
    void Init(const AbstractLevelData* data) override;
    // Does nothing unless initialised.
    void Clear() override;
    void LinkToObstacle(ObstacleBehavior& obstacle);

    bool CanBePickedUp() const override { return canBePickedUp_; }
    void SetCanBePickedUp(bool canBePickedUp) override { canBePickedUp_ = canBePickedUp; }
    float GetPosZ() const override;
    PickedUpEvent& OnPickedUp() override { return onPickedUp_; }

    // The record of the last successful Init; null before.
    const BoosterLevelData* GetBoosterData() const { return boosterData_; }
    ObstacleBehavior* GetLinkedObstacle() const { return linkedObstacle_.Get(); }
    bool IsInited() const { return isInited_; }

    template <class B>
    static void DescribeBase(B& fields) {
        fields.Field("boosterCollider", &BoosterBehavior::boosterCollider_);
    }

protected:
    // The form's own set-up, after the base has placed the booster and before it registers.
    virtual void OnInit(const BoosterLevelData& /*data*/) {}

private:
    const BoosterLevelData* boosterData_ = nullptr;
    Ref<ObstacleBehavior> linkedObstacle_;
    Ref<Collider> boosterCollider_;
    bool isInited_ = false;
    bool canBePickedUp_ = false;
    PickedUpEvent onPickedUp_;
};

}  // namespace Lumora
