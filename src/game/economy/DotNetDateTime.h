#pragma once

#include "core/save/BinaryDateTime.h"
#include "platform/time/Clock.h"

#include <cstdint>
#include <optional>

namespace Lumora {

// A date-time as .NET's DateTime holds it, 100 ns ticks since 0001-01-01 and a kind, with its
// 64-bit code (DateTime.ToBinary and DateTime.FromBinary). Timed offers keep their moment in this
// code, so that a save written by the other implementation of the format keeps its meaning.
//
// The code keeps the kind in its top two bits (00 unspecified, 01 UTC, 10 local) and ticks in the
// low 62. UTC and unspecified values keep their own ticks. A local value keeps the ticks of the
// same moment in UTC (its local ticks minus the zone's offset then; below zero they wrap by adding
// 2^62), and reads back as local time in the zone the clock is in at that moment.
struct DotNetDateTime {
    using Kind = BinaryDateTime::Kind;

    static constexpr int64_t kTicksPerSecond = BinaryDateTime::kTicksPerSecond;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kTicksCeiling = int64_t{1} << 62;

    int64_t ticks = 0;  // 0 is DateTime.MinValue, the earliest moment
    Kind kind = Kind::Unspecified;

    // DateTime.Now: the device's wall clock, as local time.
    static DotNetDateTime Now(const IClock& clock);
    // The moment in UTC.
    static DotNetDateTime Utc(IClock::TimePoint at);

    int64_t ToBinary(const IClock& clock) const;
    // Nothing for a code .NET refuses: ticks past the last representable moment.
    static std::optional<DotNetDateTime> FromBinary(int64_t code, const IClock& clock);

    friend bool operator==(const DotNetDateTime&, const DotNetDateTime&) = default;
};

}  // namespace Lumora
