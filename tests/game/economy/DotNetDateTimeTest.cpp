#include "game/economy/DotNetDateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

namespace Lumora {
namespace {

using Kind = DotNetDateTime::Kind;

// 2024-01-01 00:00:00 UTC is 1 704 067 200 s after 1970-01-01, whose ticks are
// 621 355 968 000 000 000, so its ticks are 621 355 968 000 000 000 + 17 040 672 000 000 000.
constexpr int64_t kNewYear2024Ticks = 638'396'640'000'000'000;
constexpr int64_t kEightHours = 8 * DotNetDateTime::kTicksPerHour;  // 288 000 000 000
const IClock::TimePoint kNewYear2024 = IClock::TimePoint(std::chrono::seconds(1'704'067'200));

TEST(DotNetDateTimeTest, BinaryCodesMatchTheFormWorkedOutByHand) {
    const ManualClock beijing(kNewYear2024, 8 * 3600);
    const ManualClock newYork(kNewYear2024, -5 * 3600);
    struct Case {
        const char* what;
        DotNetDateTime value;
        const IClock& clock;
        int64_t code;
    } cases[] = {
        // UTC keeps its ticks; kind bits 01: ticks + 2^62 (4 611 686 018 427 387 904).
        {"UTC", {kNewYear2024Ticks, Kind::Utc}, beijing, 5'250'082'658'427'387'904},
        // Local 08:00 at UTC+8 keeps the UTC ticks with kind bits 10: ticks - 2^63 as a signed value.
        {"local at UTC+8", {kNewYear2024Ticks + kEightHours, Kind::Local}, beijing, -8'584'975'396'854'775'808},
        // The same moment read in New York (19:00 the day before) has the same code.
        {"local at UTC-5", {kNewYear2024Ticks - 5 * DotNetDateTime::kTicksPerHour, Kind::Local}, newYork,
         -8'584'975'396'854'775'808},
        // Local midnight of year 1 at UTC+8 is 8 h before tick 0 in UTC: -288 000 000 000 wraps to
        // 2^62 - 288 000 000 000 = 4 611 685 730 427 387 904, then kind bits 10.
        {"local before tick 0 in UTC", {0, Kind::Local}, beijing, -4'611'686'306'427'387'904},
        {"unspecified", {kNewYear2024Ticks, Kind::Unspecified}, beijing, kNewYear2024Ticks},
        {"the earliest moment", {0, Kind::Unspecified}, beijing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.ToBinary(c.clock), c.code);
        EXPECT_EQ(DotNetDateTime::FromBinary(c.code, c.clock), std::optional<DotNetDateTime>(c.value));
    }
}

TEST(DotNetDateTimeTest, NowIsTheLocalWallClockAndReadsBackInTheZoneOfTheDay) {
    const ManualClock beijing(kNewYear2024, 8 * 3600);
    const DotNetDateTime now = DotNetDateTime::Now(beijing);
    EXPECT_EQ(now, (DotNetDateTime{kNewYear2024Ticks + kEightHours, Kind::Local}));
    EXPECT_EQ(DotNetDateTime::Utc(kNewYear2024), (DotNetDateTime{kNewYear2024Ticks, Kind::Utc}));

    // A local code taken in Beijing and read after a move to UTC-5 names the same moment there.
    const ManualClock newYork(kNewYear2024, -5 * 3600);
    EXPECT_EQ(DotNetDateTime::FromBinary(now.ToBinary(beijing), newYork)->ticks,
              kNewYear2024Ticks - 5 * DotNetDateTime::kTicksPerHour);
}

TEST(DotNetDateTimeTest, CodesNoDateTimeHasAreRefused) {
    const ManualClock beijing(kNewYear2024, 8 * 3600);
    const uint64_t utcBits = uint64_t{1} << 62;
    const uint64_t localBits = uint64_t{1} << 63;
    const int64_t refused[] = {
        static_cast<int64_t>(utcBits | static_cast<uint64_t>(DotNetDateTime::kMaxTicks + 1)),
        DotNetDateTime::kMaxTicks + 1,
        // The last moment in UTC is past the last moment once 8 h are added.
        static_cast<int64_t>(localBits | static_cast<uint64_t>(DotNetDateTime::kMaxTicks)),
    };
    for (int64_t code : refused) EXPECT_EQ(DotNetDateTime::FromBinary(code, beijing), std::nullopt) << code;
}

}  // namespace
}  // namespace Lumora
