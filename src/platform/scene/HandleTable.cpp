/*
 * Issues ids from a vector of slots, reusing the most recently freed slot first and growing the
 * vector only when none is free. IsAlive compares an id's generation with its slot's, so reuse
 * does not revive old ids.
 */
#include "platform/scene/HandleTable.h"

#include <vector>

namespace Lumora {
namespace {

struct Slot {
    uint32_t generation = 0;
    bool alive = false;
};

struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays the null id
    std::vector<uint32_t> freeSlots;
    uint32_t live = 0;
};

thread_local Table tTable;

Table& GetTable() { return tTable; }

}  // namespace

HandleId HandleTable::Acquire() {
    Table& t = GetTable();
    uint32_t index;
    if (!t.freeSlots.empty()) {
        index = t.freeSlots.back();
        t.freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    Slot& slot = t.slots[index];
    slot.alive = true;
    ++t.live;
    return {index, slot.generation};
}

void HandleTable::Release(HandleId id) {
    // Ignoring null, stale and already released ids keeps a slot from entering freeSlots twice and
    // being lent to two owners.
    if (!IsAlive(id)) return;
    Table& t = GetTable();
    Slot& slot = t.slots[id.index];
    slot.alive = false;
    // An id {5, 0} is dead from here on; the slot's next owner gets {5, 1}.
    ++slot.generation;
    --t.live;
    t.freeSlots.push_back(id.index);
}

bool HandleTable::IsAlive(HandleId id) {
    const Table& t = GetTable();
    if (id.index == 0 || id.index >= t.slots.size()) return false;
    const Slot& slot = t.slots[id.index];
    return slot.alive && slot.generation == id.generation;
}

uint32_t HandleTable::LiveCount() { return GetTable().live; }

}  // namespace Lumora
