#pragma once

#include "platform/physics/LayerMatrix.h"
#include "platform/physics/PairSet.h"
#include "platform/physics/ProxyIdMap.h"
#include "platform/physics/TriggerWorld.h"
#include "platform/scene/WorldSystem.h"

#include <cstdint>
#include <vector>

namespace Lumora {

class Collider;
class GameObject;

// Trigger detection of a World. Each physics step, after the components' FixedUpdate and the
// systems of lower order (element movement), it takes every registered collider's volume and
// layer from its object, finds the overlapping pairs and sends OnTriggerExit, then
// OnTriggerEnter, each in (a, b) order of the colliders' proxy ids, to every active and enabled
// component of a's object (other = b's collider) and then of b's object (other = a's).
//
// A pair also ends when a side is disabled, deactivated or destroyed: its exit is sent at the
// end of the same physics step, or in OnFlush (before destroyed objects are deleted) when that
// happened outside one. An exit is sent only for a pair whose enter was sent; a side removed
// before its enter was sent gets neither. Colliders of one object never pair with each other.
// Callbacks may create, disable and destroy colliders and objects.
class TriggerSystem : public WorldSystem {
public:
    static constexpr int kOrder = 1000;

    TriggerSystem() = default;
    ~TriggerSystem() override;
    TriggerSystem(const TriggerSystem&) = delete;
    TriggerSystem& operator=(const TriggerSystem&) = delete;

    int Order() const override { return kOrder; }
    void OnFixedStep(World& world) override;
    void OnFlush(World& world) override;

    // Which layers meet; changes apply from the next physics step.
    LayerMatrix& Layers() { return triggers_.Layers(); }
    const LayerMatrix& Layers() const { return triggers_.Layers(); }

    const TriggerWorld& GetTriggerWorld() const { return triggers_; }
    size_t RegisteredCount() const { return registered_.size(); }
    // Pairs whose enter was sent and whose exit was not yet.
    uint32_t ActivePairCount() const { return active_.Size(); }

private:
    friend class Collider;

    struct Retired {
        ProxyId proxy;
        Collider* collider;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Forget(Collider& collider);  // deletion without OnDisable: drop every pointer to it
    void Retire(Collider& collider);
    void Sync(Collider& collider);
    void RetireDestroyed();
    void FlushRetired();
    Collider* Resolve(ProxyId id) const;
    Collider* Live(ProxyId id) const;
    void EndPair(const TriggerPair& pair);  // sends the exit if the enter was sent
    void Deliver(Collider& a, Collider& b, bool enter);
    static void DeliverTo(GameObject& object, Collider& other, bool enter);

    TriggerWorld triggers_;
    TriggerEvents events_;
    std::vector<Collider*> registered_;
    std::vector<Retired> retired_;  // removed since the last flush, their exits not yet sent
    ProxyIdMap retiredIndex_;       // proxy -> place in retired_
    PairSet active_;
    std::vector<uint64_t> flushScratch_;
};

}  // namespace Lumora
