#include "platform/time/Random.h"

namespace Lumora {

uint64_t Random::NextU64() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

float Random::Value() {
    // 24 bits over 2^24 - 1 steps so that both 0 and 1 can come out.
    constexpr uint32_t kSteps = (1u << 24) - 1u;
    uint32_t bits = static_cast<uint32_t>(NextU64() >> 40);
    return static_cast<float>(bits) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
    float t = Value();
    float v = min + (max - min) * t;
    // Rounding must never leave the closed range.
    if (min <= max) {
        if (v < min) v = min;
        if (v > max) v = max;
    }
    return v;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - static_cast<int64_t>(min));
    // Rejection removes the modulo bias.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

}  // namespace Lumora
