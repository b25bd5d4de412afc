#pragma once

#include "platform/scene/HandleTable.h"
#include "platform/scene/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Lumora {

class Time;

enum class TimeMode { Scaled, Unscaled };

struct TimerHandle {
    uint64_t id = 0;
    bool IsEmpty() const { return id == 0; }
};

// Timers and routines of one world, run once per frame after the components' Update.
// Callbacks with an owner are dropped silently once the owner is destroyed.
class Scheduler {
public:
    explicit Scheduler(const Time& time) : time_(time) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs once `seconds` of scaled (or real) time have passed; 0 means this frame's tick.
    TimerHandle After(double seconds, std::function<void()> callback, TimeMode mode = TimeMode::Scaled,
                      HandleId owner = {});
    // Runs on the next frame's tick.
    TimerHandle NextFrame(std::function<void()> callback, HandleId owner = {});
    // Runs on every tick until cancelled.
    TimerHandle EveryFrame(std::function<void()> callback, HandleId owner = {});
    void Cancel(TimerHandle& timer);
    bool IsScheduled(TimerHandle timer) const;

    RoutineHandle Start(Routine routine, HandleId owner);
    void Stop(RoutineHandle& routine);
    void StopAllOf(HandleId owner);
    bool IsRunning(RoutineHandle routine) const;

    void Tick();

    size_t TimerCount() const { return timers_.size(); }
    size_t RoutineCount() const { return routines_.size(); }

private:
    enum class TimerKind { After, NextFrame, EveryFrame };
    struct TimerEntry {
        uint64_t id;
        TimerKind kind;
        TimeMode mode;
        double due;
        uint64_t frame;
        HandleId owner;
        std::function<void()> callback;
        bool cancelled = false;
    };
    struct RoutineEntry {
        uint64_t id;
        HandleId owner;
        Routine::Handle handle;
        double wakeTime = 0.0;
        uint64_t wakeFrame = 0;
        bool running = false;
        bool stopped = false;
    };

    // Runs the routine to its next wait; false when it finished.
    bool Resume(RoutineEntry& entry);
    void Arm(RoutineEntry& entry);
    bool IsDue(const RoutineEntry& entry) const;
    double Now(TimeMode mode) const;
    uint64_t Frame() const;

    const Time& time_;
    // Entries live behind pointers: callbacks may schedule more while one of them runs.
    std::vector<std::unique_ptr<TimerEntry>> timers_;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextId_ = 1;
};

}  // namespace Lumora
