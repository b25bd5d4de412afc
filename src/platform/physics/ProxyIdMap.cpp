#include "platform/physics/ProxyIdMap.h"

namespace Lumora {

void ProxyIdMap::Insert(uint32_t key, uint32_t value) {
    // Keep the load at or under one half so that probe runs stay short.
    if ((size_ + 1) * 2 > entries_.size()) Grow();
    uint32_t i = Home(key);
    while (entries_[i].key != kEmpty) i = (i + 1) & mask_;
    entries_[i] = {key, value};
    ++size_;
}

bool ProxyIdMap::Erase(uint32_t key) {
    if (entries_.empty() || key == kEmpty) return false;
    uint32_t i = Home(key);
    while (entries_[i].key != key) {
        if (entries_[i].key == kEmpty) return false;
        i = (i + 1) & mask_;
    }
    // Backward shift: pull later members of the probe run into the hole when that brings them
    // no further from home than they were.
    uint32_t hole = i;
    uint32_t j = i;
    for (;;) {
        j = (j + 1) & mask_;
        if (entries_[j].key == kEmpty) break;
        uint32_t home = Home(entries_[j].key);
        // Distance from home, modulo the table size.
        if (((j - home) & mask_) >= ((j - hole) & mask_)) {
            entries_[hole] = entries_[j];
            hole = j;
        }
    }
    entries_[hole] = Entry{};
    --size_;
    return true;
}

void ProxyIdMap::Grow() {
    std::vector<Entry> old;
    old.swap(entries_);
    uint32_t capacity = old.empty() ? 64u : static_cast<uint32_t>(old.size()) * 2u;
    entries_.assign(capacity, Entry{});
    mask_ = capacity - 1;
    shift_ = 32;
    for (uint32_t c = capacity; c > 1; c >>= 1) --shift_;
    size_ = 0;
    for (const Entry& e : old) {
        if (e.key == kEmpty) continue;
        uint32_t i = Home(e.key);
        while (entries_[i].key != kEmpty) i = (i + 1) & mask_;
        entries_[i] = e;
        ++size_;
    }
}

}  // namespace Lumora
