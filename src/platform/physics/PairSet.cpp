#include "platform/physics/PairSet.h"

namespace Lumora {

bool PairSet::Insert(uint64_t key) {
    if (Contains(key)) return false;
    // Keep the load at or under one half so that probe runs stay short.
    if ((size_ + 1) * 2 > keys_.size()) Grow();
    uint32_t i = Home(key);
    while (keys_[i] != kEmpty) i = (i + 1) & mask_;
    keys_[i] = key;
    ++size_;
    return true;
}

bool PairSet::Contains(uint64_t key) const {
    if (keys_.empty() || key == kEmpty) return false;
    uint32_t i = Home(key);
    while (keys_[i] != kEmpty) {
        if (keys_[i] == key) return true;
        i = (i + 1) & mask_;
    }
    return false;
}

bool PairSet::Erase(uint64_t key) {
    if (keys_.empty() || key == kEmpty) return false;
    uint32_t i = Home(key);
    while (keys_[i] != key) {
        if (keys_[i] == kEmpty) return false;
        i = (i + 1) & mask_;
    }
    // Backward shift: pull later members of the probe run into the hole when that brings them
    // no further from home than they were.
    uint32_t hole = i;
    uint32_t j = i;
    for (;;) {
        j = (j + 1) & mask_;
        if (keys_[j] == kEmpty) break;
        uint32_t home = Home(keys_[j]);
        if (((j - home) & mask_) >= ((j - hole) & mask_)) {
            keys_[hole] = keys_[j];
            hole = j;
        }
    }
    keys_[hole] = kEmpty;
    --size_;
    return true;
}

void PairSet::Clear() {
    if (size_ == 0) return;
    keys_.assign(keys_.size(), kEmpty);
    size_ = 0;
}

void PairSet::Grow() {
    std::vector<uint64_t> old;
    old.swap(keys_);
    uint32_t capacity = old.empty() ? 64u : static_cast<uint32_t>(old.size()) * 2u;
    keys_.assign(capacity, kEmpty);
    mask_ = capacity - 1;
    shift_ = 64;
    for (uint32_t c = capacity; c > 1; c >>= 1) --shift_;
    size_ = 0;
    for (uint64_t key : old) {
        if (key == kEmpty) continue;
        uint32_t i = Home(key);
        while (keys_[i] != kEmpty) i = (i + 1) & mask_;
        keys_[i] = key;
        ++size_;
    }
}

}  // namespace Lumora
