#include "game/economy/DotNetDateTime.h"

#include <algorithm>
#include <chrono>

namespace Lumora {
namespace {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, DotNetDateTime::kTicksPerSecond>>;

constexpr uint64_t kLocalMask = uint64_t{1} << 63;

int64_t UtcTicksOf(IClock::TimePoint at) {
    return BinaryDateTime::kUnixEpochTicks + std::chrono::duration_cast<Ticks>(at.time_since_epoch()).count();
}

// The instant of UTC ticks, for asking the zone's offset. The clock's time points span fewer
// years than ticks do (nanoseconds: about 292 years either side of 1970), so moments further out
// ask at the edge of that span, where the zone's rules are as good as anywhere.
IClock::TimePoint InstantOf(int64_t utcTicks) {
    using Duration = IClock::TimePoint::duration;
    constexpr int64_t kSpan = std::chrono::duration_cast<Ticks>(std::chrono::hours(24 * 365 * 290)).count();
    const int64_t fromEpoch = std::clamp(utcTicks - BinaryDateTime::kUnixEpochTicks, -kSpan, kSpan);
    return IClock::TimePoint(std::chrono::duration_cast<Duration>(Ticks(fromEpoch)));
}

int64_t OffsetTicksAt(const IClock& clock, int64_t utcTicks) {
    return clock.UtcOffsetSeconds(InstantOf(utcTicks)) * DotNetDateTime::kTicksPerSecond;
}

}  // namespace

DotNetDateTime DotNetDateTime::Now(const IClock& clock) {
    const IClock::TimePoint now = clock.Now();
    return {UtcTicksOf(now) + clock.UtcOffsetSeconds(now) * kTicksPerSecond, Kind::Local};
}

DotNetDateTime DotNetDateTime::Utc(IClock::TimePoint at) { return {UtcTicksOf(at), Kind::Utc}; }

int64_t DotNetDateTime::ToBinary(const IClock& clock) const {
    if (kind != Kind::Local) return BinaryDateTime::FromTicks(ticks, kind).raw;
    // The zone's offset for this wall-clock reading: taken at the moment the reading names when
    // read as UTC, then at the moment that offset gives (right but for a repeated hour).
    int64_t offset = OffsetTicksAt(clock, ticks);
    offset = OffsetTicksAt(clock, ticks - offset);
    int64_t stored = ticks - offset;
    if (stored < 0) stored += kTicksCeiling;
    return static_cast<int64_t>(static_cast<uint64_t>(stored) | kLocalMask);
}

std::optional<DotNetDateTime> DotNetDateTime::FromBinary(int64_t code, const IClock& clock) {
    const auto bits = static_cast<uint64_t>(code);
    const auto stored = static_cast<int64_t>(bits & BinaryDateTime::kTicksMask);
    if ((bits & kLocalMask) == 0) {
        if (stored > kMaxTicks) return std::nullopt;
        return DotNetDateTime{stored, static_cast<Kind>(bits >> 62)};
    }
    // Stored UTC ticks below zero were wrapped into the top of the range.
    int64_t utc = stored > kTicksCeiling - kTicksPerDay ? stored - kTicksCeiling : stored;
    const int64_t offsetAt = utc < 0 ? 0 : utc > kMaxTicks ? kMaxTicks : utc;
    int64_t local = utc + OffsetTicksAt(clock, offsetAt);
    // Small times wrap around a day, as they do in .NET.
    if (local < 0) local += kTicksPerDay;
    if (local < 0 || local > kMaxTicks) return std::nullopt;
    return DotNetDateTime{local, Kind::Local};
}

}  // namespace Lumora
