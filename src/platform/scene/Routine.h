#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Lumora {

// A routine is a coroutine that waits for frames, seconds or a condition, as the firing
// loops do ("wait one frame, then every 1/rate seconds"):
//
//   Routine Fire() {
//       co_await WaitFrames{1};
//       for (;;) { Shoot(); co_await WaitSeconds{1.0 / rate}; }
//   }
//
// Start it with Component::StartRoutine; the world's scheduler resumes it.
struct RoutineWait {
    enum class Kind { None, Frames, Seconds, UnscaledSeconds, Condition };
    Kind kind = Kind::None;
    double amount = 0.0;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    // Hands the coroutine over to the scheduler.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
template <RoutineWait::Kind kKind>
struct TimedWait {
    double amount;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = RoutineWait{kKind, amount, {}};
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Resumes after this many frames (at least one).
struct WaitFrames : detail::TimedWait<RoutineWait::Kind::Frames> {
    explicit WaitFrames(int frames = 1) : TimedWait{static_cast<double>(frames < 1 ? 1 : frames)} {}
};
// Resumes once this much scaled time has passed.
struct WaitSeconds : detail::TimedWait<RoutineWait::Kind::Seconds> {
    explicit WaitSeconds(double seconds) : TimedWait{seconds} {}
};
// Resumes once this much real time has passed, whatever the time scale.
struct WaitSecondsUnscaled : detail::TimedWait<RoutineWait::Kind::UnscaledSeconds> {
    explicit WaitSecondsUnscaled(double seconds) : TimedWait{seconds} {}
};
// Resumes on the first frame on which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = RoutineWait{RoutineWait::Kind::Condition, 0.0, condition};
    }
    void await_resume() const noexcept {}
};

// Names a running routine so it can be stopped; empty once stopped or finished.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsEmpty() const { return id == 0; }
};

}  // namespace Lumora
