/*
 * Checks the conversion between civil time and time points, then the two clocks built on it: a
 * manual one that tests can steer and the system one. Wall time and monotonic time are separate
 * readings, and only the first may go backwards.
 */
#include "platform/time/Clock.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

constexpr int64_t kUtcPlus8 = 8 * 3600;

TEST(ClockTest, CivilReadingsRoundTripAcrossZonesAndDateLines) {
    struct Case {
        CivilTime local;
        // Seconds to add to UTC to get local time: 10:00 at plus eight hours is 02:00 UTC.
        int64_t offset;
        int64_t unixSeconds;
        // Counted from Sunday as 0 and taken from the local date: the New Year case is Monday in
        // UTC but still Sunday locally.
        int weekday;
    };
    const Case cases[] = {
        {{2024, 2, 4, 10, 0, 0, 0, 0}, kUtcPlus8, 1707012000, 0},        // a Sunday morning in Beijing
        {{2024, 2, 4, 1, 30, 0, 0, 0}, kUtcPlus8, 1706981400, 0},        // still Feb 3 in UTC
        {{1970, 1, 1, 0, 0, 0, 0, 0}, 0, 0, 4},                          // the epoch, a Thursday
        {{2023, 12, 31, 20, 0, 0, 0, 0}, -5 * 3600, 1704070800, 0},      // New Year in UTC
        {{2024, 2, 29, 23, 59, 59, 0, 0}, 0, 1709251199, 4},             // a leap day
    };
    for (const Case& c : cases) {
        IClock::TimePoint at = FromCivilTime(c.local, c.offset);
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count(), c.unixSeconds);
        CivilTime back = ToCivilTime(at, c.offset);
        EXPECT_EQ(back.year, c.local.year);
        EXPECT_EQ(back.month, c.local.month);
        EXPECT_EQ(back.day, c.local.day);
        EXPECT_EQ(back.hour, c.local.hour);
        EXPECT_EQ(back.minute, c.local.minute);
        EXPECT_EQ(back.second, c.local.second);
        EXPECT_EQ(back.weekday, c.weekday);
    }
    // Out-of-range fields roll over: the 32nd of January is the 1st of February.
    CivilTime rolled = ToCivilTime(FromCivilTime({2024, 1, 32, 24, 0, 0, 0, 0}, 0), 0);
    // Hour 24 carries one day further, so January 32 at 24:00 ends up as February 2 at 00:00.
    EXPECT_EQ(rolled.month, 2);
    EXPECT_EQ(rolled.day, 2);
    EXPECT_EQ(rolled.hour, 0);
}

TEST(ClockTest, ManualClockMovesOnlyWhenToldAndItsWallClockMayGoBack) {
    ManualClock clock = ManualClock::AtLocal({2024, 2, 4, 10, 0, 0, 0, 0}, kUtcPlus8);
    EXPECT_EQ(clock.LocalNow().hour, 10);
    EXPECT_EQ(clock.UtcOffsetSeconds(), kUtcPlus8);
    clock.Advance(std::chrono::minutes(90));
    EXPECT_EQ(clock.LocalNow().hour, 11);
    EXPECT_EQ(clock.LocalNow().minute, 30);
    // The 90 minutes advanced, in seconds, counted from zero at creation.
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 5400.0);

    clock.SetNow(FromCivilTime({2024, 2, 3, 9, 0, 0, 0, 0}, kUtcPlus8));
    EXPECT_EQ(clock.LocalNow().day, 3);
    // Setting the wall clock back a day leaves the monotonic reading alone.
    EXPECT_DOUBLE_EQ(clock.MonotonicSeconds(), 5400.0);
}

TEST(ClockTest, SystemClockReadsTheMachine) {
    SystemClock clock;
    auto before = std::chrono::system_clock::now();
    auto now = clock.Now();
    EXPECT_GE(now, before);
    double first = clock.MonotonicSeconds();
    EXPECT_GE(clock.MonotonicSeconds(), first);
    // No zone is further from UTC than 14 hours.
    EXPECT_LE(std::abs(clock.UtcOffsetSeconds()), 14 * 3600);
}

}  // namespace
}  // namespace Lumora
