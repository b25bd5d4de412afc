#pragma once

#include <chrono>
#include <cstdint>

namespace Lumora {

// A date-time in .NET's binary form: 100 ns ticks since 0001-01-01 in the low 62 bits and the
// kind (0 unspecified, 1 UTC, 2 local) in the top two, as the save file and the timer records
// store it. A local time keeps the local clock's ticks.
struct BinaryDateTime {
    enum class Kind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01
    static constexpr uint64_t kTicksMask = (uint64_t{1} << 62) - 1;

    int64_t raw = 0;

    static BinaryDateTime FromTicks(int64_t ticks, Kind kind) {
        return {static_cast<int64_t>((static_cast<uint64_t>(ticks) & kTicksMask) |
                                     (static_cast<uint64_t>(kind) << 62))};
    }
    // The local clock time of a moment, as DateTime.Now gives it.
    static BinaryDateTime Local(std::chrono::system_clock::time_point when, int64_t utcOffsetSeconds) {
        auto sinceEpoch = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
            when.time_since_epoch());
        return FromTicks(kUnixEpochTicks + sinceEpoch.count() + utcOffsetSeconds * kTicksPerSecond, Kind::Local);
    }

    int64_t Ticks() const { return static_cast<int64_t>(static_cast<uint64_t>(raw) & kTicksMask); }
    Kind GetKind() const { return static_cast<Kind>(static_cast<uint64_t>(raw) >> 62); }
    friend bool operator==(BinaryDateTime, BinaryDateTime) = default;
};

}  // namespace Lumora
