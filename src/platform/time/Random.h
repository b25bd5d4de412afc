#pragma once

#include <cstdint>

namespace Lumora {

// The one seedable source of game randomness (splitmix64): the same seed gives the same run.
class Random {
public:
    explicit Random(uint64_t seed = 0) : state_(seed) {}

    void Seed(uint64_t seed) { state_ = seed; }
    uint64_t NextU64();

    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, max], both ends included (as engines' float ranges are).
    float Range(float min, float max);
    // Uniform in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);

private:
    uint64_t state_;
};

}  // namespace Lumora
