#pragma once

#include "platform/physics/LayerMatrix.h"
#include "platform/physics/ProxyIdMap.h"
#include "platform/physics/TriggerVolume.h"
#include "platform/physics/VolumeOverlap.h"

#include <array>
#include <cstdint>
#include <vector>

namespace Lumora {

// Handed out in creation order, never reused.
using ProxyId = uint32_t;
inline constexpr ProxyId kInvalidProxyId = 0xFFFFFFFFu;

// An unordered pair written with a < b; its key sorts as (a, b).
struct TriggerPair {
    ProxyId a = kInvalidProxyId;
    ProxyId b = kInvalidProxyId;

    static constexpr uint64_t MakeKey(ProxyId first, ProxyId second) {
        return first < second ? (uint64_t{first} << 32) | second : (uint64_t{second} << 32) | first;
    }
    static constexpr TriggerPair FromKey(uint64_t key) {
        return {static_cast<ProxyId>(key >> 32), static_cast<ProxyId>(key & 0xFFFFFFFFu)};
    }
    constexpr uint64_t Key() const { return MakeKey(a, b); }
    constexpr bool operator==(const TriggerPair&) const = default;
};

struct TriggerEvents {
    std::vector<TriggerPair> exits;   // sorted by (a, b)
    std::vector<TriggerPair> enters;  // sorted by (a, b)
};

// Trigger volumes on layers and the set of overlapping pairs. Nothing moves by itself: callers
// set the volumes, then Step finds the overlapping pairs and reports what changed since the
// previous Step. Broad phase: sweep and prune along Z (the road), one sorted list per layer, so
// that layers that never meet (bullets against bullets) cost nothing. Main thread only.
class TriggerWorld {
public:
    // Logs an error and returns kInvalidProxyId for a bad layer or volume.
    ProxyId CreateProxy(const TriggerVolume& volume, int layer, void* userData = nullptr);
    // A bad volume is logged and the old one kept (returns false).
    bool UpdateVolume(ProxyId id, const TriggerVolume& volume);
    bool SetLayer(ProxyId id, int layer);
    // A disabled proxy keeps its id and volume but meets nothing.
    bool SetEnabled(ProxyId id, bool enabled);
    // The id becomes invalid at once; exits for its pairs come out of the next Step.
    bool DestroyProxy(ProxyId id);

    // Replaces the contents of `out` with the changes since the previous Step.
    void Step(TriggerEvents& out);

    // The overlapping pairs found by the last Step, as sorted TriggerPair keys. They may name
    // proxies destroyed since.
    const std::vector<uint64_t>& CurrentPairs() const { return previous_; }

    bool IsValid(ProxyId id) const { return idToSlot_.Find(id) != ProxyIdMap::kEmpty; }
    const TriggerVolume* GetVolume(ProxyId id) const;
    int GetLayer(ProxyId id) const;  // -1 when invalid
    bool IsEnabled(ProxyId id) const;
    void* GetUserData(ProxyId id) const;
    uint32_t ProxyCount() const { return idToSlot_.Size(); }

    LayerMatrix& Layers() { return layers_; }
    const LayerMatrix& Layers() const { return layers_; }

private:
    friend class TriggerSystem;  // validates volumes itself, so it skips the second check

    // The storage slot stays the same for the life of a proxy, so the system keeps it and
    // skips the id lookup on every step.
    uint32_t SlotOf(ProxyId id) const { return idToSlot_.Find(id); }
    void SetCheckedVolumeAt(uint32_t slot, const TriggerVolume& volume) {
        Proxy& p = proxies_[slot];
        p.volume = volume;
        p.bounds = ComputeBounds(volume);
    }

    struct Proxy {
        TriggerVolume volume;
        Aabb bounds;
        void* userData = nullptr;
        ProxyId id = kInvalidProxyId;
        int8_t layer = 0;
        int8_t listedLayer = -1;  // the layer list holding it, -1 when in none
        bool enabled = true;
        bool alive = false;
        bool queued = false;  // in pendingInsert_
    };

    // A copy of the bounds next to the sort key, so that the sweep reads memory in order.
    struct SapEntry {
        float minZ;
        float maxZ;
        float minX;
        float maxX;
        float minY;
        float maxY;
        uint32_t slot;
    };

    Proxy* Find(ProxyId id);
    const Proxy* Find(ProxyId id) const;
    void Queue(uint32_t slot);
    void RefreshAndSortLists();
    void InsertPending();
    void SweepSameLayer(const std::vector<SapEntry>& list);
    void SweepLayers(const std::vector<SapEntry>& listA, const std::vector<SapEntry>& listB);
    void TestCandidate(const SapEntry& a, const SapEntry& b);
    static SapEntry MakeEntry(const Proxy& proxy, uint32_t slot);

    std::vector<Proxy> proxies_;
    std::vector<uint32_t> freeSlots_;
    std::vector<uint32_t> deadSlots_;  // freed at the next Step, once no list names them
    std::vector<uint32_t> pendingInsert_;
    ProxyIdMap idToSlot_;
    ProxyId nextId_ = 0;

    std::array<std::vector<SapEntry>, kLayerCount> lists_;
    std::vector<SapEntry> incoming_;
    std::vector<SapEntry> mergeScratch_;

    std::vector<uint64_t> previous_;
    std::vector<uint64_t> current_;
    LayerMatrix layers_;
};

}  // namespace Lumora
