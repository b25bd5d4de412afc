/*
 * Does the arithmetic behind the raffle, the stamina refill and the daily sign-in on a clock or
 * plain values, without touching settings or scene objects. The clock readers add the zone's
 * offset to UTC, so their results are wall-clock values and must be compared with values made the
 * same way.
 */
#include "publisher/AdMoreRules.h"

#include "platform/time/Clock.h"

#include <algorithm>
#include <charconv>
#include <chrono>

namespace Lumora {

int RaffleSector(int p) {
    struct Band {
        int from;  // the lowest draw of the band
        int sector;
    };
    // From the top down; the first band whose lowest draw p reaches is its sector.
    static constexpr Band kBands[] = {{96, 1}, {86, 0}, {76, 6}, {66, 5}, {56, 2}, {11, 7}, {4, 4}, {0, 3}};
    const int draw = std::clamp(p, 0, 100);
    // For a draw of 60 the bands from 96, 86, 76 and 66 are passed over and 56 matches, giving
    // sector 2.
    for (const Band& band : kBands) {
        if (draw >= band.from) return band.sector;
    }
    return kBands[std::size(kBands) - 1].sector;
}

int64_t LocalMilliseconds(const IClock& clock) {
    using namespace std::chrono;
    const IClock::TimePoint now = clock.Now();
    const int64_t utc = duration_cast<milliseconds>(now.time_since_epoch()).count();
    return utc + clock.UtcOffsetSeconds(now) * 1000;
}

std::optional<int64_t> ParseStoredMilliseconds(std::string_view text) {
    int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it can't use, so stop != end rejects text such as
    // "12ab"; empty text fails with an error.
    if (error != std::errc() || stop != end || value < 0) return std::nullopt;
    return value;
}

int64_t RefillPeriods(int64_t now, int64_t before, int64_t periodMilliseconds) {
    // Both are times since 1970 (never negative), so the difference cannot overflow.
    return (now - before) / periodMilliseconds;
}

int LocalDateNumber(const IClock& clock) {
    using namespace std::chrono;
    const IClock::TimePoint now = clock.Now();
    const auto local = now + seconds(clock.UtcOffsetSeconds(now));
    return static_cast<int>(floor<days>(local).time_since_epoch().count());
}

SignInDay JudgeSignInDay(int storedDayOfMonth, std::optional<int> lastClaimDate, int todayDayOfMonth, int today) {
    if (storedDayOfMonth == todayDayOfMonth) return SignInDay::Claimed;
    // With a last claim on date 20000, a today of 19999 is ClockBehind; with no stored date this
    // test is skipped.
    if (lastClaimDate && today <= *lastClaimDate) return SignInDay::ClockBehind;
    return SignInDay::Due;
}

}  // namespace Lumora
