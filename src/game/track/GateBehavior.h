#pragma once

#include "game/level/IClearable.h"
#include "game/level/ILevelInitable.h"
#include "game/level/IPickableGameplayElement.h"
#include "game/movement/OppositeMover.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class GateLevelData;

// Base of the gates: a panel across part of the road that acts on the squad once.
//
// Minimal for now: it takes its record, stands at the record's position, registers as a mover,
// is pickable, and clears itself back into its pool. Hits, pick-up effects and visuals come with
// the gate work.
class GateBehavior : public OppositeMover, public ILevelInitable, public IClearable, public IPickableGameplayElement {
public:
    void Init(const AbstractLevelData* data) override;
    // Does nothing unless initialised, so the several ways a gate ends clear it once.
    void Clear() override;

    bool CanBePickedUp() const override { return canBePickedUp_; }
    void SetCanBePickedUp(bool canBePickedUp) override { canBePickedUp_ = canBePickedUp; }
    float GetPosZ() const override;
    PickedUpEvent& OnPickedUp() override { return onPickedUp_; }

    // The record of the last successful Init; null before.
    const GateLevelData* GetData() const { return data_; }
    bool IsInited() const { return isInited_; }

    template <class B>
    static void DescribeBase(B& fields) {
        fields.Field("gateCollider", &GateBehavior::gateCollider_);
    }

protected:
    // The form's own set-up, after the base has placed the gate.
    virtual void OnInit(const GateLevelData& /*data*/) {}

private:
    const GateLevelData* data_ = nullptr;
    Ref<Collider> gateCollider_;
    bool isInited_ = false;
    bool canBePickedUp_ = false;
    PickedUpEvent onPickedUp_;
};

}  // namespace Lumora
