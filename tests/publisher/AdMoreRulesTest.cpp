/*
 * Checks the rules behind the daily sign-in, raffle and stamina refill as plain functions, with no
 * world or UI. Each result depends on the arguments alone, and time comes from a ManualClock, so
 * the outcomes do not vary with the machine's date. The inputs sit mostly on boundaries, where a
 * changed comparison would show first.
 */
#include "platform/time/Clock.h"
#include "publisher/AdMoreRules.h"
#include "publisher/PublisherCoins.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>

namespace Lumora {
namespace {

// Each band includes both of its ends, so the rows test its first and last draw: 55 is still
// sector 7, while 56 is already sector 2.
TEST(AdMoreRulesTest, RaffleDrawsFallIntoTheirBands) {
    struct Case {
        int p;
        int sector;
    } cases[] = {
        {0, 3},   {3, 3},   {4, 4},   {10, 4},  {11, 7},  {55, 7},  {56, 2},  {65, 2},  {66, 5},
        {75, 5},  {76, 6},  {85, 6},  {86, 0},  {95, 0},  {96, 1},  {100, 1},
        {-7, 3},  {140, 1},  // out of range: the nearest end
    };
    for (const Case& c : cases) EXPECT_EQ(RaffleSector(c.p), c.sector) << "p " << c.p;

    // How many of the 101 draws land on each sector.
    std::map<int, int> counts;
    // The loop covers 0 to 100 inclusive, and the expected counts add up to 101. Sector 7, for
    // instance, takes 11 to 55, which is 45 draws.
    for (int p = 0; p <= 100; ++p) ++counts[RaffleSector(p)];
    const std::map<int, int> expected = {{1, 5}, {0, 10}, {6, 10}, {5, 10}, {2, 10}, {7, 45}, {4, 7}, {3, 4}};
    EXPECT_EQ(counts, expected);
}

TEST(AdMoreRulesTest, StoredTimesAreParsedStrictly) {
    EXPECT_EQ(ParseStoredMilliseconds("0"), 0);
    EXPECT_EQ(ParseStoredMilliseconds("1709517600000"), 1709517600000);
    // Signs, spaces and trailing characters are refused instead of being skipped, and the last
    // string is too large for 64 bits. Zero is a valid time, so failure is an empty optional and
    // not 0.
    for (const char* bad : {"", "abc", "-5", "12x", " 12", "99999999999999999999"}) {
        EXPECT_FALSE(ParseStoredMilliseconds(bad).has_value()) << '"' << bad << '"';
    }
}

TEST(AdMoreRulesTest, RefillPeriodsAreWholeAndTruncated) {
    constexpr int64_t kPeriod = 120000;
    // 300000 / 120000 is 2.5, and the unfinished half period is not counted.
    EXPECT_EQ(RefillPeriods(300000, 0, kPeriod), 2);       // five minutes: two points
    EXPECT_EQ(RefillPeriods(119999, 0, kPeriod), 0);
    EXPECT_EQ(RefillPeriods(120000, 0, kPeriod), 1);
    // The exact value is left open; callers may rely just on a backward clock giving no positive
    // count.
    EXPECT_LE(RefillPeriods(0, 300000, kPeriod), 0);        // the clock went back
}

// The device's own calendar, not UTC's: 23:30 and 00:10 in UTC+8 are on two dates, 7:30 and
// 8:10 UTC on the same date the day before the later one.
TEST(AdMoreRulesTest, TimesAndDatesAreReadOnTheDevicesWallClock) {
    constexpr int64_t kOffset = 8 * 3600;
    const ManualClock late = ManualClock::AtLocal({2024, 3, 4, 23, 30, 0}, kOffset);
    const ManualClock early = ManualClock::AtLocal({2024, 3, 5, 0, 10, 0}, kOffset);
    EXPECT_EQ(LocalDateNumber(early), LocalDateNumber(late) + 1);
    EXPECT_EQ(LocalDateNumber(late), 19786);  // 2024-03-04 is day 19786 from 1970-01-01
    // Milliseconds of the local wall clock since 1970-01-01 00:00 of that clock.
    EXPECT_EQ(LocalMilliseconds(late), (19786LL * 86400 + 23 * 3600 + 30 * 60) * 1000);
    EXPECT_EQ(LocalMilliseconds(early) - LocalMilliseconds(late), 40 * 60 * 1000);
}

TEST(AdMoreRulesTest, TheSignInIsDueOnANewDayOfTheMonthUnlessTheClockWentBack) {
    struct Case {
        const char* what;
        int storedDay;
        // Empty when no full date was stored. The day of the month then has to decide alone.
        std::optional<int> lastDate;
        int today;
        int todayDate;
        SignInDay expected;
    } cases[] = {
        {"first launch", 0, std::nullopt, 4, 100, SignInDay::Due},
        {"the next day", 4, 100, 5, 101, SignInDay::Due},
        {"the same day", 5, 101, 5, 101, SignInDay::Claimed},
        {"the same day of the next month", 5, 101, 5, 131, SignInDay::Claimed},
        {"a day earlier", 5, 101, 4, 100, SignInDay::ClockBehind},
        {"a claim stored before the date was kept", 5, std::nullopt, 6, 102, SignInDay::Due},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JudgeSignInDay(c.storedDay, c.lastDate, c.today, c.todayDate), c.expected) << c.what;
    }
}

TEST(AdMoreRulesTest, SaturatingAddStopsAtTheEndsOfTheIntRange) {
    EXPECT_EQ(SaturatingAdd(5, 10), 15);
    EXPECT_EQ(SaturatingAdd(INT_MAX - 5, 10), INT_MAX);
    EXPECT_EQ(SaturatingAdd(INT_MIN + 5, -10), INT_MIN);
    // The amount added is 64 bits wide, so it must be clamped before the result is narrowed to
    // int; narrowing first could wrap it.
    EXPECT_EQ(SaturatingAdd(0, INT64_MAX), INT_MAX);
    EXPECT_EQ(SaturatingAdd(INT_MAX, INT64_MIN), INT_MIN);
}

}  // namespace
}  // namespace Lumora
