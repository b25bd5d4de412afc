/*
 * Runs delayed callbacks and coroutines from Tick, timers before routines. Start runs a coroutine
 * to its first wait right away; after that Tick asks IsDue, and Resume runs it on and lets Arm
 * turn the next wait into a wake frame or time. Cancelling and stopping only set flags, and
 * entries are removed at the end of each half of Tick, so a callback may cancel or stop itself.
 * Timers and routines draw ids from one counter that starts at 1, which leaves 0 for empty
 * handles.
 */
#include "platform/scene/Scheduler.h"

#include "platform/time/Time.h"

#include <algorithm>

namespace Lumora {

Scheduler::~Scheduler() {
    // Start took these coroutines away from their Routine objects, so their frames have to be
    // freed here.
    for (auto& r : routines_) {
        if (r->handle) r->handle.destroy();
    }
}

double Scheduler::Now(TimeMode mode) const {
    return mode == TimeMode::Scaled ? time_.CurrentTime() : time_.UnscaledTime();
}

uint64_t Scheduler::Frame() const { return time_.FrameCount(); }

TimerHandle Scheduler::After(double seconds, std::function<void()> callback, TimeMode mode, HandleId owner) {
    uint64_t id = nextId_++;
    // A negative delay counts as 0. With the chosen clock at 10.0, a delay of 0.5 is due at 10.5
    // on that same clock.
    timers_.push_back(std::make_unique<TimerEntry>(
        TimerEntry{id, TimerKind::After, mode, Now(mode) + std::max(0.0, seconds), Frame(), owner, std::move(callback)}));
    return {id};
}

TimerHandle Scheduler::NextFrame(std::function<void()> callback, HandleId owner) {
    uint64_t id = nextId_++;
    timers_.push_back(std::make_unique<TimerEntry>(
        TimerEntry{id, TimerKind::NextFrame, TimeMode::Unscaled, 0.0, Frame(), owner, std::move(callback)}));
    return {id};
}

TimerHandle Scheduler::EveryFrame(std::function<void()> callback, HandleId owner) {
    uint64_t id = nextId_++;
    timers_.push_back(std::make_unique<TimerEntry>(
        TimerEntry{id, TimerKind::EveryFrame, TimeMode::Unscaled, 0.0, Frame(), owner, std::move(callback)}));
    return {id};
}

void Scheduler::Cancel(TimerHandle& timer) {
    for (auto& t : timers_) {
        // Flagged, not erased: the timer may be cancelling itself, and erasing it would destroy
        // the callback while it runs.
        if (t->id == timer.id) t->cancelled = true;
    }
    timer = {};
}

bool Scheduler::IsScheduled(TimerHandle timer) const {
    if (timer.IsEmpty()) return false;
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return t->id == timer.id && !t->cancelled; });
}

RoutineHandle Scheduler::Start(Routine routine, HandleId owner) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextId_++;
    entry->owner = owner;
    entry->handle = handle;
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    // The entry is listed before it first runs, and raw stays valid even if the routine starts
    // others and the vector grows. A routine that ends without waiting yields an empty handle, and
    // the next Tick frees its frame.
    if (!Resume(*raw)) {
        raw->stopped = true;
        return {};
    }
    return {raw->id};
}

void Scheduler::Stop(RoutineHandle& routine) {
    for (auto& r : routines_) {
        // A coroutine may only be destroyed while suspended, and this one may be stopping itself,
        // so Tick frees it later.
        if (r->id == routine.id) r->stopped = true;
    }
    routine = {};
}

void Scheduler::StopAllOf(HandleId owner) {
    for (auto& r : routines_) {
        if (r->owner == owner) r->stopped = true;
    }
}

bool Scheduler::IsRunning(RoutineHandle routine) const {
    if (routine.IsEmpty()) return false;
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const auto& r) { return r->id == routine.id && !r->stopped; });
}

bool Scheduler::Resume(RoutineEntry& entry) {
    entry.running = true;
    // Clears the wait that just ended. If the routine suspends on something that sets no wait, Arm
    // then sees None and not the old request.
    entry.handle.promise().wait = {};
    entry.handle.resume();
    entry.running = false;
    if (entry.handle.done()) return false;
    Arm(entry);
    return true;
}

void Scheduler::Arm(RoutineEntry& entry) {
    const RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::Frames:
            // Resumed in frame 10, a wait of 2 frames wakes in frame 12.
            entry.wakeFrame = Frame() + static_cast<uint64_t>(wait.amount);
            break;
        case RoutineWait::Kind::Seconds:
            // Counted from the resume, not from the previous wake time: a 0.1 second wait due at
            // 1.00 but resumed at 1.05 is followed by one due at 1.15.
            entry.wakeTime = Now(TimeMode::Scaled) + wait.amount;
            break;
        case RoutineWait::Kind::UnscaledSeconds:
            entry.wakeTime = Now(TimeMode::Unscaled) + wait.amount;
            break;
        case RoutineWait::Kind::None:
            // A bare co_await of something else: treat as one frame.
            entry.wakeFrame = Frame() + 1;
            break;
        case RoutineWait::Kind::Condition:
            break;
    }
}

bool Scheduler::IsDue(const RoutineEntry& entry) const {
    const RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case RoutineWait::Kind::Frames:
        case RoutineWait::Kind::None: return Frame() >= entry.wakeFrame;
        case RoutineWait::Kind::Seconds: return Now(TimeMode::Scaled) >= entry.wakeTime;
        case RoutineWait::Kind::UnscaledSeconds: return Now(TimeMode::Unscaled) >= entry.wakeTime;
        case RoutineWait::Kind::Condition: return !wait.condition || wait.condition();
    }
    return true;
}

void Scheduler::Tick() {
    // Timers first, in the order they were made; those added meanwhile wait for the next tick.
    const size_t timerCount = timers_.size();
    for (size_t i = 0; i < timerCount; ++i) {
        // Points at the entry itself, which stays put when a callback adds timers and the vector
        // reallocates.
        TimerEntry* t = timers_[i].get();
        if (t->cancelled) continue;
        if (!t->owner.IsNull() && !HandleTable::IsAlive(t->owner)) {
            t->cancelled = true;
            continue;
        }
        bool due = false;
        switch (t->kind) {
            case TimerKind::After: due = Now(t->mode) >= t->due; break;
            // Made in frame 7 before the tick, it is passed over in that tick and runs in frame 8.
            case TimerKind::NextFrame: due = Frame() > t->frame; break;
            case TimerKind::EveryFrame: due = true; break;
        }
        if (!due) continue;
        // Marked before the call, so inside its own callback a one-shot timer already counts as no
        // longer scheduled.
        if (t->kind != TimerKind::EveryFrame) t->cancelled = true;
        t->callback();
    }
    std::erase_if(timers_, [](const auto& t) { return t->cancelled; });

    const size_t routineCount = routines_.size();
    for (size_t i = 0; i < routineCount; ++i) {
        RoutineEntry* r = routines_[i].get();
        if (r->stopped) continue;
        if (!r->owner.IsNull() && !HandleTable::IsAlive(r->owner)) {
            r->stopped = true;
            continue;
        }
        if (!IsDue(*r)) continue;
        if (!Resume(*r)) r->stopped = true;
    }
    for (auto& r : routines_) {
        // Finished and stopped routines both end here, once the loop above no longer needs their
        // entries.
        if (r->stopped && !r->running && r->handle) {
            r->handle.destroy();
            r->handle = {};
        }
    }
    std::erase_if(routines_, [](const auto& r) { return !r->handle; });
}

}  // namespace Lumora
