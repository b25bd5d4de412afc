/*
 * Keeps trigger volumes in per-layer lists sorted by minZ and turns their overlaps into enter and
 * exit events. The setters only edit the proxy and, where it may have to join a list, queue its
 * slot; the lists themselves change inside Step. There, stale entries are dropped, bounds recopied
 * and newcomers merged in, then the sweeps collect pair keys in current_, which is sorted and
 * compared with previous_. The lists refer to proxies by slot, not by id, so the slot of a
 * destroyed proxy may be handed out again only after a Step has purged it.
 */
#include "platform/physics/TriggerWorld.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <string>

namespace Lumora {
namespace {

std::string IdText(ProxyId id) { return std::to_string(id); }

}  // namespace

// The pointer goes into proxies_, so it goes stale when CreateProxy grows the vector: use it at
// once, don't keep it.
TriggerWorld::Proxy* TriggerWorld::Find(ProxyId id) {
    uint32_t slot = idToSlot_.Find(id);
    return slot == ProxyIdMap::kEmpty ? nullptr : &proxies_[slot];
}

const TriggerWorld::Proxy* TriggerWorld::Find(ProxyId id) const {
    uint32_t slot = idToSlot_.Find(id);
    return slot == ProxyIdMap::kEmpty ? nullptr : &proxies_[slot];
}

void TriggerWorld::Queue(uint32_t slot) {
    Proxy& p = proxies_[slot];
    // Keeps a slot in pendingInsert_ at most once, however many setters run between two Steps;
    // InsertPending clears the flag.
    if (p.queued) return;
    p.queued = true;
    pendingInsert_.push_back(slot);
}

ProxyId TriggerWorld::CreateProxy(const TriggerVolume& volume, int layer, void* userData) {
    // The checks run before any state changes, so a rejected call uses up neither an id nor a
    // slot.
    if (!LayerMatrix::IsValidLayer(layer)) {
        Log::Error("[Physics] CreateProxy: layer " + std::to_string(layer) + " is outside 0..31");
        return kInvalidProxyId;
    }
    std::string error;
    if (!ValidateVolume(volume, error)) {
        Log::Error("[Physics] CreateProxy: bad volume: " + error);
        return kInvalidProxyId;
    }
    // The counter has reached the reserved value; stopping here keeps it from wrapping to 0 and
    // handing out ids again.
    if (nextId_ == kInvalidProxyId) {
        Log::Error("[Physics] CreateProxy: proxy ids are exhausted");
        return kInvalidProxyId;
    }
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(proxies_.size());
        proxies_.emplace_back();
    }
    // Taken only after emplace_back, which may move the whole vector.
    Proxy& p = proxies_[slot];
    p = Proxy{};
    p.volume = volume;
    p.bounds = ComputeBounds(volume);
    p.userData = userData;
    p.id = nextId_++;
    p.layer = static_cast<int8_t>(layer);
    p.alive = true;
    idToSlot_.Insert(p.id, slot);
    Queue(slot);
    return p.id;
}

bool TriggerWorld::UpdateVolume(ProxyId id, const TriggerVolume& volume) {
    Proxy* p = Find(id);
    if (!p) {
        Log::Error("[Physics] UpdateVolume: no proxy " + IdText(id));
        return false;
    }
    std::string error;
    if (!ValidateVolume(volume, error)) {
        Log::Error("[Physics] UpdateVolume: bad volume for proxy " + IdText(id) + ": " + error);
        return false;
    }
    // No Queue call is needed: if the proxy is in a list, RefreshAndSortLists copies these bounds
    // into its entry at the next Step.
    p->volume = volume;
    p->bounds = ComputeBounds(volume);
    return true;
}

bool TriggerWorld::SetLayer(ProxyId id, int layer) {
    Proxy* p = Find(id);
    if (!p) {
        Log::Error("[Physics] SetLayer: no proxy " + IdText(id));
        return false;
    }
    if (!LayerMatrix::IsValidLayer(layer)) {
        Log::Error("[Physics] SetLayer: layer " + std::to_string(layer) + " is outside 0..31");
        return false;
    }
    if (p->layer == layer) return true;
    p->layer = static_cast<int8_t>(layer);
    // listedLayer still names the old layer here. The next Step drops the entry from the old list,
    // then InsertPending adds it to the new one. Going from layer 2 to 5 and back to 2 before a
    // Step leaves the entry where it is.
    Queue(idToSlot_.Find(id));
    return true;
}

bool TriggerWorld::SetEnabled(ProxyId id, bool enabled) {
    Proxy* p = Find(id);
    if (!p) {
        Log::Error("[Physics] SetEnabled: no proxy " + IdText(id));
        return false;
    }
    if (p->enabled == enabled) return true;
    p->enabled = enabled;
    // Only enabling needs the queue: a disabled proxy is dropped by RefreshAndSortLists, and its
    // pairs then come out as exits.
    if (enabled) Queue(idToSlot_.Find(id));
    return true;
}

bool TriggerWorld::DestroyProxy(ProxyId id) {
    uint32_t slot = idToSlot_.Find(id);
    if (slot == ProxyIdMap::kEmpty) {
        Log::Error("[Physics] DestroyProxy: no proxy " + IdText(id));
        return false;
    }
    idToSlot_.Erase(id);
    proxies_[slot].alive = false;
    proxies_[slot].userData = nullptr;
    // A list entry or pendingInsert_ may still name the slot, so it waits here instead of going
    // straight to freeSlots_, where a new proxy could pick it up too early.
    deadSlots_.push_back(slot);
    return true;
}

const TriggerVolume* TriggerWorld::GetVolume(ProxyId id) const {
    const Proxy* p = Find(id);
    return p ? &p->volume : nullptr;
}

int TriggerWorld::GetLayer(ProxyId id) const {
    const Proxy* p = Find(id);
    return p ? p->layer : -1;
}

bool TriggerWorld::IsEnabled(ProxyId id) const {
    const Proxy* p = Find(id);
    return p && p->enabled;
}

void* TriggerWorld::GetUserData(ProxyId id) const {
    const Proxy* p = Find(id);
    return p ? p->userData : nullptr;
}

TriggerWorld::SapEntry TriggerWorld::MakeEntry(const Proxy& proxy, uint32_t slot) {
    const Aabb& b = proxy.bounds;
    // Filled by position, Z first: the order must match the declaration of SapEntry, or the axes
    // get mixed without a compile error.
    return {b.min.z, b.max.z, b.min.x, b.max.x, b.min.y, b.max.y, slot};
}

// Drops entries that left their list (destroyed, disabled, moved to another layer), copies the
// current bounds in, and restores the order. Insertion sort, because from one step to the next
// almost everything keeps its place.
void TriggerWorld::RefreshAndSortLists() {
    for (int layer = 0; layer < kLayerCount; ++layer) {
        std::vector<SapEntry>& list = lists_[layer];
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i) {
            uint32_t slot = list[i].slot;
            Proxy& p = proxies_[slot];
            if (p.alive && p.enabled && p.layer == layer) {
                // kept never runs ahead of i, so compacting in place overwrites only entries
                // already read.
                list[kept++] = MakeEntry(p, slot);
            } else {
                // Lets InsertPending, later in the same Step, put the slot into another list.
                p.listedLayer = -1;
            }
        }
        list.resize(kept);
        for (size_t i = 1; i < list.size(); ++i) {
            if (!(list[i].minZ < list[i - 1].minZ)) continue;
            SapEntry moving = list[i];
            size_t j = i;
            // With minZ 1, 4, 2 the entry 2 is lifted out, 4 moves up one place and 2 lands
            // between them.
            while (j > 0 && list[j - 1].minZ > moving.minZ) {
                list[j] = list[j - 1];
                --j;
            }
            list[j] = moving;
        }
    }
}

// New, re-enabled and re-layered proxies: sorted on their own, then merged in from the back,
// because insertion sort would walk each newcomer across the whole list.
void TriggerWorld::InsertPending() {
    incoming_.clear();
    for (uint32_t slot : pendingInsert_) {
        Proxy& p = proxies_[slot];
        p.queued = false;
        // A slot that is still listed, such as one disabled and re-enabled between two Steps, must
        // not get a second entry.
        if (!p.alive || !p.enabled || p.listedLayer != -1) continue;
        incoming_.push_back(MakeEntry(p, slot));
        p.listedLayer = p.layer;
    }
    pendingInsert_.clear();
    if (incoming_.empty()) return;

    // Sorting by layer first makes each layer one contiguous run for the loop below; the slot
    // settles ties in minZ.
    std::sort(incoming_.begin(), incoming_.end(), [this](const SapEntry& x, const SapEntry& y) {
        int lx = proxies_[x.slot].layer;
        int ly = proxies_[y.slot].layer;
        if (lx != ly) return lx < ly;
        if (x.minZ != y.minZ) return x.minZ < y.minZ;
        return x.slot < y.slot;
    });

    size_t begin = 0;
    while (begin < incoming_.size()) {
        int layer = proxies_[incoming_[begin].slot].layer;
        size_t end = begin;
        while (end < incoming_.size() && proxies_[incoming_[end].slot].layer == layer) ++end;

        std::vector<SapEntry>& list = lists_[layer];
        size_t oldSize = list.size();
        size_t added = end - begin;
        list.resize(oldSize + added);
        size_t i = oldSize;
        size_t j = added;
        size_t k = oldSize + added;
        // Filling from the back needs no second buffer. Old 1, 5 and new 3: 5 moves to index 2, 3
        // goes to index 1, and the loop ends with 1 already in place.
        while (j > 0) {
            if (i > 0 && list[i - 1].minZ > incoming_[begin + j - 1].minZ) {
                list[--k] = list[--i];
            } else {
                list[--k] = incoming_[begin + --j];
            }
        }
        begin = end;
    }
}

void TriggerWorld::TestCandidate(const SapEntry& a, const SapEntry& b) {
    // The sweeps have already settled Z. The comparisons are strict, so bounds that just touch go
    // on to the exact test.
    if (a.minX > b.maxX || b.minX > a.maxX || a.minY > b.maxY || b.minY > a.maxY) return;
    const Proxy& pa = proxies_[a.slot];
    const Proxy& pb = proxies_[b.slot];
    if (!VolumesOverlap(pa.volume, pb.volume)) return;
    current_.push_back(TriggerPair::MakeKey(pa.id, pb.id));
}

void TriggerWorld::SweepSameLayer(const std::vector<SapEntry>& list) {
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        const SapEntry& a = list[i];
        // Sorted by minZ, so the first entry that starts beyond a.maxZ ends the search for a.
        for (size_t k = i + 1; k < n && list[k].minZ <= a.maxZ; ++k) TestCandidate(a, list[k]);
    }
}

// Both lists are sorted by minZ; walking them in merged order, each entry is tested against the
// entries of the other list that start inside its Z range and not before it, so every pair whose
// Z ranges meet is tested exactly once.
void TriggerWorld::SweepLayers(const std::vector<SapEntry>& listA, const std::vector<SapEntry>& listB) {
    size_t na = listA.size();
    size_t nb = listB.size();
    size_t i = 0;
    size_t j = 0;
    while (i < na && j < nb) {
        if (listA[i].minZ <= listB[j].minZ) {
            const SapEntry& a = listA[i];
            for (size_t k = j; k < nb && listB[k].minZ <= a.maxZ; ++k) TestCandidate(a, listB[k]);
            ++i;
        } else {
            const SapEntry& b = listB[j];
            for (size_t k = i; k < na && listA[k].minZ <= b.maxZ; ++k) TestCandidate(b, listA[k]);
            ++j;
        }
    }
}

void TriggerWorld::Step(TriggerEvents& out) {
    // The order matters: refreshing resets listedLayer for entries that moved, which InsertPending
    // relies on, and after both no list or queue names a dead slot, so those can be recycled.
    RefreshAndSortLists();
    InsertPending();
    for (uint32_t slot : deadSlots_) {
        proxies_[slot] = Proxy{};
        freeSlots_.push_back(slot);
    }
    deadSlots_.clear();

    current_.clear();
    uint32_t occupied = 0;
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (!lists_[layer].empty()) occupied |= 1u << layer;
    }
    for (int la = 0; la < kLayerCount; ++la) {
        if (!(occupied & (1u << la))) continue;
        uint32_t partners = layers_.Mask(la) & occupied;
        if (partners & (1u << la)) SweepSameLayer(lists_[la]);
        // Starting above la visits each pair of layers once, from the lower layer's mask.
        for (int lb = la + 1; lb < kLayerCount; ++lb) {
            if (partners & (1u << lb)) SweepLayers(lists_[la], lists_[lb]);
        }
    }
    // The comparison below walks two sorted lists, and this order also gives the events their (a,
    // b) order.
    std::sort(current_.begin(), current_.end());

    out.enters.clear();
    out.exits.clear();
    size_t i = 0;
    size_t j = 0;
    // A key only in previous_ is an exit, one only in current_ an enter, one in both no event.
    // Previous (0,1), (0,2) and current (0,2), (1,2) give exit (0,1) and enter (1,2).
    while (i < previous_.size() || j < current_.size()) {
        if (j == current_.size() || (i < previous_.size() && previous_[i] < current_[j])) {
            out.exits.push_back(TriggerPair::FromKey(previous_[i++]));
        } else if (i == previous_.size() || current_[j] < previous_[i]) {
            out.enters.push_back(TriggerPair::FromKey(current_[j++]));
        } else {
            ++i;
            ++j;
        }
    }
    // Makes this Step's pairs the ones CurrentPairs returns, and keeps the old buffer for reuse.
    previous_.swap(current_);
}

}  // namespace Lumora
