#pragma once

#include <chrono>
#include <cstdint>

namespace Lumora {

// A calendar reading of an instant in some zone (what a wall clock there shows).
struct CivilTime {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;  // 0 Sunday .. 6 Saturday
    int millisecond = 0;
};

// Every wall-clock, calendar and time-zone read of the game goes through one of these, owned
// by the engine, so that tests can stand the game at any instant in any zone.
class IClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~IClock() = default;
    // The current instant (UTC).
    virtual TimePoint Now() const = 0;
    // The device zone's offset from UTC at that instant, in seconds (east positive).
    virtual int64_t UtcOffsetSeconds(TimePoint at) const = 0;
    // Seconds on a clock that never goes back (for durations), from an arbitrary origin.
    virtual double MonotonicSeconds() const = 0;

    int64_t UtcOffsetSeconds() const { return UtcOffsetSeconds(Now()); }
    // What the device's wall clock shows now.
    CivilTime LocalNow() const;
};

// The instant as a calendar reading at the given offset from UTC.
CivilTime ToCivilTime(IClock::TimePoint at, int64_t utcOffsetSeconds);
// The instant a calendar reading at the given offset names (fields out of range roll over).
IClock::TimePoint FromCivilTime(const CivilTime& civil, int64_t utcOffsetSeconds);

// The machine's clocks and its configured time zone.
class SystemClock final : public IClock {
public:
    TimePoint Now() const override;
    int64_t UtcOffsetSeconds(TimePoint at) const override;
    double MonotonicSeconds() const override;
    using IClock::UtcOffsetSeconds;
};

// A clock that moves only when told to, in a fixed zone: tests and reproducible runs.
class ManualClock final : public IClock {
public:
    explicit ManualClock(TimePoint now = TimePoint{}, int64_t utcOffsetSeconds = 0)
        : now_(now), utcOffsetSeconds_(utcOffsetSeconds) {}
    // Stands the clock at a wall-clock reading of its zone.
    static ManualClock AtLocal(const CivilTime& local, int64_t utcOffsetSeconds) {
        return ManualClock(FromCivilTime(local, utcOffsetSeconds), utcOffsetSeconds);
    }

    TimePoint Now() const override { return now_; }
    int64_t UtcOffsetSeconds(TimePoint /*at*/) const override { return utcOffsetSeconds_; }
    double MonotonicSeconds() const override { return monotonicSeconds_; }
    using IClock::UtcOffsetSeconds;

    // Moves wall and monotonic time forward together.
    void Advance(std::chrono::duration<double> by);
    // Sets the wall clock only (it may go backwards, as a user's clock can); monotonic time stays.
    void SetNow(TimePoint now) { now_ = now; }
    void SetUtcOffsetSeconds(int64_t offset) { utcOffsetSeconds_ = offset; }

private:
    TimePoint now_;
    int64_t utcOffsetSeconds_ = 0;
    double monotonicSeconds_ = 0.0;
};

}  // namespace Lumora
