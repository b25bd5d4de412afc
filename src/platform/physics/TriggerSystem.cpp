#include "platform/physics/TriggerSystem.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/VolumeOverlap.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <string>

namespace Lumora {

TriggerSystem::~TriggerSystem() {
    // The world deletes its objects first; any collider left must not call back into us.
    for (Collider* c : registered_) {
        c->system_ = nullptr;
        c->proxy_ = kInvalidProxyId;
    }
}

void TriggerSystem::Register(Collider& collider) {
    if (collider.proxy_ != kInvalidProxyId) return;
    // Created with a harmless volume and disabled; Sync fills in the real one.
    collider.proxy_ = triggers_.CreateProxy(TriggerVolume::Sphere({}, 0.0f), 0, &collider);
    if (collider.proxy_ == kInvalidProxyId) return;  // ids exhausted, logged
    triggers_.SetEnabled(collider.proxy_, false);
    collider.proxySlot_ = triggers_.SlotOf(collider.proxy_);
    collider.usable_ = false;
    collider.syncedLayer_ = 0;
    collider.registryIndex_ = registered_.size();
    registered_.push_back(&collider);
    Sync(collider);
}

void TriggerSystem::Unregister(Collider& collider) {
    if (collider.proxy_ == kInvalidProxyId) return;
    Retire(collider);
}

void TriggerSystem::Retire(Collider& collider) {
    size_t index = collider.registryIndex_;
    registered_[index] = registered_.back();
    registered_[index]->registryIndex_ = index;
    registered_.pop_back();

    triggers_.DestroyProxy(collider.proxy_);
    retiredIndex_.Insert(collider.proxy_, static_cast<uint32_t>(retired_.size()));
    retired_.push_back({collider.proxy_, &collider});
    collider.proxy_ = kInvalidProxyId;
}

void TriggerSystem::Forget(Collider& collider) {
    if (collider.proxy_ != kInvalidProxyId) Retire(collider);
    // Pairs with a deleted collider end without notification: there is nothing left to pass.
    for (Retired& r : retired_) {
        if (r.collider != &collider) continue;
        std::vector<uint64_t> ended;
        active_.ForEach([&](uint64_t key) {
            TriggerPair p = TriggerPair::FromKey(key);
            if (p.a == r.proxy || p.b == r.proxy) ended.push_back(key);
        });
        for (uint64_t key : ended) {
            active_.Erase(key);
            TriggerPair p = TriggerPair::FromKey(key);
            if (Collider* other = Resolve(p.a == r.proxy ? p.b : p.a); other && other != &collider) {
                --other->activePairs_;
            }
        }
        r.collider = nullptr;
    }
    collider.system_ = nullptr;
}

void TriggerSystem::Sync(Collider& collider) {
    TriggerVolume volume = collider.ComputeWorldVolume();
    int layer = collider.GetGameObject().GetLayer();
    if (!LayerMatrix::IsValidLayer(layer) || !IsValidVolume(volume)) {
        if (!collider.problemLogged_) {
            std::string error;
            if (!LayerMatrix::IsValidLayer(layer)) {
                error = "layer " + std::to_string(layer) + " is outside 0..31";
            } else {
                ValidateVolume(volume, error);
            }
            Log::Error("[Physics] \"" + collider.GetGameObject().GetPath() + "\": collider ignored: " + error);
            collider.problemLogged_ = true;
        }
        if (collider.usable_) triggers_.SetEnabled(collider.proxy_, false);
        collider.usable_ = false;
        return;
    }
    collider.problemLogged_ = false;
    triggers_.SetCheckedVolumeAt(collider.proxySlot_, volume);
    if (layer != collider.syncedLayer_) {
        triggers_.SetLayer(collider.proxy_, layer);
        collider.syncedLayer_ = layer;
    }
    if (!collider.usable_) triggers_.SetEnabled(collider.proxy_, true);
    collider.usable_ = true;
}

void TriggerSystem::RetireDestroyed() {
    for (size_t i = 0; i < registered_.size();) {
        Collider* c = registered_[i];
        if (c->IsDestroyed()) {
            Retire(*c);  // swaps another collider into place i
        } else {
            ++i;
        }
    }
}

Collider* TriggerSystem::Live(ProxyId id) const { return static_cast<Collider*>(triggers_.GetUserData(id)); }

Collider* TriggerSystem::Resolve(ProxyId id) const {
    if (Collider* live = Live(id)) return live;
    uint32_t index = retiredIndex_.Find(id);
    return index == ProxyIdMap::kEmpty ? nullptr : retired_[index].collider;
}

void TriggerSystem::DeliverTo(GameObject& object, Collider& other, bool enter) {
    // By index and re-checked before each call: callbacks may add components, disable or
    // destroy them, or destroy the object.
    const auto& components = object.GetComponents();
    for (size_t i = 0; i < components.size(); ++i) {
        if (object.IsDestroyed()) return;
        Component* c = components[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (enter) {
            c->OnTriggerEnter(other);
        } else {
            c->OnTriggerExit(other);
        }
    }
}

void TriggerSystem::Deliver(Collider& a, Collider& b, bool enter) {
    DeliverTo(a.GetGameObject(), b, enter);
    DeliverTo(b.GetGameObject(), a, enter);
}

void TriggerSystem::EndPair(const TriggerPair& pair) {
    if (!active_.Erase(pair.Key())) return;
    Collider* a = Resolve(pair.a);
    Collider* b = Resolve(pair.b);
    if (a) --a->activePairs_;
    if (b) --b->activePairs_;
    if (a && b) Deliver(*a, *b, false);
}

void TriggerSystem::OnFixedStep(World& /*world*/) {
    RetireDestroyed();
    for (Collider* c : registered_) Sync(*c);
    triggers_.Step(events_);

    for (size_t i = 0; i < events_.exits.size(); ++i) EndPair(events_.exits[i]);
    for (size_t i = 0; i < events_.enters.size(); ++i) {
        TriggerPair pair = events_.enters[i];
        // Either side may have been removed or destroyed by an earlier callback of this step.
        Collider* a = Live(pair.a);
        Collider* b = Live(pair.b);
        if (!a || !b || a->IsDestroyed() || b->IsDestroyed()) continue;
        if (&a->GetGameObject() == &b->GetGameObject()) continue;
        active_.Insert(pair.Key());
        ++a->activePairs_;
        ++b->activePairs_;
        Deliver(*a, *b, true);
    }

    RetireDestroyed();
    FlushRetired();
}

void TriggerSystem::OnFlush(World& /*world*/) { FlushRetired(); }

// Sends the exits of every sent pair that has a removed side. Callbacks may remove more
// colliders; their pairs are picked up by the next round. Nothing else touches flushScratch_
// meanwhile: flushes never nest.
void TriggerSystem::FlushRetired() {
    size_t handled = 0;
    while (handled < retired_.size()) {
        // Usually every pair of a removed collider has ended already with the step's exits.
        bool pending = false;
        for (size_t i = handled; i < retired_.size(); ++i) {
            if (retired_[i].collider && retired_[i].collider->activePairs_ > 0) pending = true;
        }
        handled = retired_.size();
        if (!pending) continue;
        flushScratch_.clear();
        active_.ForEach([&](uint64_t key) {
            TriggerPair p = TriggerPair::FromKey(key);
            if (retiredIndex_.Find(p.a) != ProxyIdMap::kEmpty || retiredIndex_.Find(p.b) != ProxyIdMap::kEmpty) {
                flushScratch_.push_back(key);
            }
        });
        std::sort(flushScratch_.begin(), flushScratch_.end());
        for (size_t i = 0; i < flushScratch_.size(); ++i) EndPair(TriggerPair::FromKey(flushScratch_[i]));
    }
    for (const Retired& r : retired_) retiredIndex_.Erase(r.proxy);
    retired_.clear();
}

}  // namespace Lumora
