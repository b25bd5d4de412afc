#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace Lumora {

class IClock;

// The arithmetic of AdMore's sign-in, raffle and stamina, apart from its screens.

// The raffle's sector for a draw p of 0..100: 96..100 → 1, 86..95 → 0, 76..85 → 6, 66..75 → 5,
// 56..65 → 2, 11..55 → 7, 4..10 → 4, 0..3 → 3 (a draw outside 0..100 is clamped into it).
int RaffleSector(int p);

// Milliseconds from 1970-01-01 00:00 to now, both read on the device zone's wall clock: the
// stamina's stored time ("beforeTime") is kept in this form.
int64_t LocalMilliseconds(const IClock& clock);
// The decimal text of a stored time; nothing when it is not one (or is before 1970).
std::optional<int64_t> ParseStoredMilliseconds(std::string_view text);
// Whole refill periods from `before` to `now` (truncated; 0 or less when the clock went back).
int64_t RefillPeriods(int64_t now, int64_t before, int64_t periodMilliseconds);

// The device's calendar date today as a count of days from 1970-01-01.
int LocalDateNumber(const IClock& clock);

// What the sign-in finds on a day. "DAY" holds only the day of the month of the last claim, so
// a claim is due when today's day differs from it; the date of the last claim (kept beside it)
// catches a clock set back to an earlier day, on which nothing is due.
enum class SignInDay { Claimed, Due, ClockBehind };
SignInDay JudgeSignInDay(int storedDayOfMonth, std::optional<int> lastClaimDate, int todayDayOfMonth, int today);

}  // namespace Lumora
