/*
 * Converts between instants and calendar fields, and supplies the system and manual clocks.
 * ToCivilTime adds the zone offset before splitting the time and FromCivilTime subtracts it after
 * joining, so a reading converted with the same offset both ways returns to the same millisecond.
 */
#include "platform/time/Clock.h"

#include <ctime>

namespace Lumora {

using namespace std::chrono;

CivilTime IClock::LocalNow() const {
    // One reading serves both the offset and the conversion, so both belong to the same instant
    // even when the zone's offset changes around now.
    TimePoint now = Now();
    return ToCivilTime(now, UtcOffsetSeconds(now));
}

CivilTime ToCivilTime(IClock::TimePoint at, int64_t utcOffsetSeconds) {
    auto local = time_point_cast<milliseconds>(at) + seconds(utcOffsetSeconds);
    // Rounds towards the past, so the time of day is never negative: at offset 0, one second
    // before 1970 reads as 31 December 1969, 23:59:59.
    auto dayStart = floor<days>(local);
    year_month_day date{dayStart};
    hh_mm_ss<milliseconds> clock{local - dayStart};
    CivilTime civil;
    civil.year = static_cast<int>(date.year());
    civil.month = static_cast<int>(static_cast<unsigned>(date.month()));
    civil.day = static_cast<int>(static_cast<unsigned>(date.day()));
    civil.hour = static_cast<int>(clock.hours().count());
    civil.minute = static_cast<int>(clock.minutes().count());
    civil.second = static_cast<int>(clock.seconds().count());
    civil.millisecond = static_cast<int>(clock.subseconds().count());
    civil.weekday = static_cast<int>(weekday{dayStart}.c_encoding());
    return civil;
}

IClock::TimePoint FromCivilTime(const CivilTime& civil, int64_t utcOffsetSeconds) {
    // Months and days are added as counts so that out-of-range fields roll over.
    auto monthIndex = static_cast<int64_t>(civil.year) * 12 + (civil.month - 1);
    // Integer division truncates towards zero, so a negative index is lowered by 11 first to round
    // down. That keeps m within 1..12: month 0 of 2024 has index 24287, which gives year 2023 and
    // month 12.
    auto y = static_cast<int>(monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12);
    auto m = static_cast<unsigned>(monthIndex - static_cast<int64_t>(y) * 12 + 1);
    sys_days start{year{y} / month{m} / 1};
    // Days count on from the first of the month, so 31 April becomes 1 May. The weekday field is
    // not read.
    auto local = start + days(civil.day - 1) + hours(civil.hour) + minutes(civil.minute) + seconds(civil.second) +
                 milliseconds(civil.millisecond);
    return time_point_cast<system_clock::duration>(local - seconds(utcOffsetSeconds));
}

IClock::TimePoint SystemClock::Now() const { return system_clock::now(); }

int64_t SystemClock::UtcOffsetSeconds(TimePoint at) const {
    std::time_t seconds = system_clock::to_time_t(at);
    std::tm local{};
    // When the system cannot convert the time, the zone is taken as UTC.
    if (!localtime_r(&seconds, &local)) return 0;
    return local.tm_gmtoff;
}

double SystemClock::MonotonicSeconds() const {
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void ManualClock::Advance(duration<double> by) {
    now_ += duration_cast<system_clock::duration>(by);
    monotonicSeconds_ += by.count();
}

}  // namespace Lumora
