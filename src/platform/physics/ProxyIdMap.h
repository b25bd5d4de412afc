#pragma once

#include <cstdint>
#include <vector>

namespace Lumora {

// Map from proxy id to storage slot: open addressing with linear probing and backward-shift
// deletion, so that creating and destroying proxies allocates nothing once the table has grown.
// Ids are handed out in sequence, which Fibonacci hashing spreads well.
class ProxyIdMap {
public:
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;

    // `key` must not be kEmpty and must not be present yet.
    void Insert(uint32_t key, uint32_t value);
    // kEmpty when absent.
    uint32_t Find(uint32_t key) const {
        if (size_ == 0 || key == kEmpty) return kEmpty;
        uint32_t i = Home(key);
        while (entries_[i].key != kEmpty) {
            if (entries_[i].key == key) return entries_[i].value;
            i = (i + 1) & mask_;
        }
        return kEmpty;
    }
    bool Erase(uint32_t key);
    uint32_t Size() const { return size_; }

private:
    struct Entry {
        uint32_t key = kEmpty;
        uint32_t value = 0;
    };

    uint32_t Home(uint32_t key) const { return (key * 0x9E3779B1u) >> shift_; }
    void Grow();

    std::vector<Entry> entries_;
    uint32_t mask_ = 0;
    uint32_t shift_ = 32;
    uint32_t size_ = 0;
};

}  // namespace Lumora
