#pragma once

#include <cstdint>
#include <vector>

namespace Lumora {

// A set of 64-bit pair keys: open addressing with linear probing and backward-shift deletion,
// so that steady-state inserts and erases allocate nothing. Iteration order is unspecified.
class PairSet {
public:
    static constexpr uint64_t kEmpty = ~uint64_t{0};

    // False when the key was present already. `key` must not be kEmpty.
    bool Insert(uint64_t key);
    bool Erase(uint64_t key);
    bool Contains(uint64_t key) const;
    uint32_t Size() const { return size_; }
    void Clear();

    template <class Fn>
    void ForEach(Fn&& fn) const {
        if (size_ == 0) return;
        for (uint64_t key : keys_) {
            if (key != kEmpty) fn(key);
        }
    }

private:
    uint32_t Home(uint64_t key) const { return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> shift_); }
    void Grow();

    std::vector<uint64_t> keys_;
    uint32_t mask_ = 0;
    uint32_t shift_ = 64;
    uint32_t size_ = 0;
};

}  // namespace Lumora
