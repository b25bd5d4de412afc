#pragma once

#include "core/tween/TweenCase.h"
#include "core/tween/TweenShape.h"
#include "core/tween/UpdateMethod.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Lumora {

class Engine;

// The tween storage and its three running lists (per frame, per physics step, after each frame).
// Each engine has one of its own (a service, made on first use); the game reaches it through the
// static Tween front. Tests and benchmarks may make free-standing ones: the newest free-standing
// engine of a thread takes over that thread's Tween calls while it lives (they nest like log
// captures: destroying one hands the calls back to the previous one, or to the engine's own).
// Tween engines belong to the thread that made them; cases are found on that thread only.
//
// Ticks are deterministic: a list advances its cases in the order they were started. A case
// started while any list is ticking (from a callback, say) joins its list on that list's next
// tick; killing or completing any case from a callback is safe. Cases live in pooled slots, and
// a warm engine allocates nothing per tick. The thread that made it only.
class TweenEngine {
public:
    static constexpr int kDefaultFrameListSize = 300;
    static constexpr int kDefaultPhysicsStepListSize = 100;
    static constexpr int kDefaultAfterFrameListSize = 100;

    // A free-standing engine: the current one of this thread while it lives.
    TweenEngine();
    // The engine's own (EngineServices makes it): current on its thread when no free-standing
    // engine lives there.
    explicit TweenEngine(Engine& owner);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    // The one this thread's Tween calls use: the newest free-standing engine, else the current
    // engine's own once it was made; null when there is neither.
    static TweenEngine* Current();
    // The live engine of this thread with this serial (what a case remembers), or null once it
    // is gone.
    static TweenEngine* FindBySerial(uint32_t serial);
    uint32_t GetSerial() const { return serial_; }

    // Sizes the running lists (at least 1 each, and never below what already runs). A list that
    // has to grow later doubles; the per-frame list logs its new size when systemLogs is on.
    void Init(int frameListSize, int physicsStepListSize, int afterFrameListSize, bool systemLogs);
    int GetListSize(UpdateMethod method) const { return capacity_[Index(method)]; }

    // Starts a case; it first moves on the next tick of its list.
    TweenCase Start(TweenShape shape, float duration, float delay, bool unscaled, UpdateMethod method,
                    Ease::Type easing = Ease::Linear);

    // Advances the cases of one list by the frame's scaled or unscaled seconds (each case uses
    // the one of its mode). A case does not move on a tick whose seconds are 0 for it.
    void Tick(UpdateMethod method, float deltaTime, float unscaledDeltaTime);

    // Cases gathered between the two calls (collections nest; a case joins every open one).
    void BeginCollection();
    TweenCaseCollection EndCollection();

    // Ends every case without its completion event.
    void KillAll();

    size_t ActiveCount() const;
    size_t ActiveCount(UpdateMethod method) const { return liveCount_[Index(method)]; }

private:
    friend class TweenCase;

    struct TimeCallback {
        float t = 0.0f;
        bool fired = false;
        std::function<void()> callback;
    };
    struct Slot {
        uint32_t index = 0;
        uint32_t generation = 1;
        uint32_t stamp = 0;  // changes each time the case is queued or released; stale list entries are skipped
        bool inUse = false;
        bool active = false;
        bool paused = false;
        bool started = false;  // the delay is over and the start values were read
        bool unscaled = false;
        int busy = 0;  // callbacks of this case are running: release waits for them
        UpdateMethod method = UpdateMethod::Update;
        float delay = 0.0f;
        float duration = 0.0f;
        double elapsed = 0.0;
        Ease::Type easing = Ease::Linear;
        std::shared_ptr<const EasingFunction> customEasing;
        TweenShape shape;
        std::vector<std::function<void()>> onComplete;
        std::vector<TimeCallback> timeCallbacks;
    };
    struct Entry {
        uint32_t index;
        uint32_t stamp;
    };
    class BusyScope;

    static constexpr int Index(UpdateMethod m) { return static_cast<int>(m); }

    Slot* Find(const TweenCase& tweenCase);
    Slot* Live(const Entry& entry);
    void Queue(Slot& slot);
    void GrowIfNeeded(UpdateMethod method);
    void AddSlots(size_t count);

    void Advance(Slot& slot, float seconds);
    // Starts the case on its first running tick; false (and the case ended quietly) when its
    // target is gone.
    bool StartOrEnd(Slot& slot);
    bool ReadStart(Slot& slot);
    bool TargetAlive(const Slot& slot) const;
    void Apply(Slot& slot, float progress);
    float Eased(const Slot& slot, float p) const;
    void FireTimeCallbacks(Slot& slot, float progress);
    void End(Slot& slot, bool raiseComplete);
    void Release(Slot& slot);

    // Operations of TweenCase, on the slot of an active case.
    void Complete(Slot& slot);
    void SetUpdateMethod(Slot& slot, UpdateMethod method);

    uint32_t serial_;
    bool freeStanding_;
    std::vector<std::unique_ptr<Slot>> slots_;  // behind pointers: callbacks may start cases while one runs
    std::vector<uint32_t> freeSlots_;
    std::array<std::vector<Entry>, kUpdateMethodCount> running_;
    std::array<std::vector<Entry>, kUpdateMethodCount> pending_;
    std::array<int, kUpdateMethodCount> capacity_{kDefaultFrameListSize, kDefaultPhysicsStepListSize,
                                                  kDefaultAfterFrameListSize};
    std::array<size_t, kUpdateMethodCount> liveCount_{};
    std::array<bool, kUpdateMethodCount> ticking_{};
    std::vector<TweenCaseCollection> collections_;
    bool systemLogs_ = false;
};

}  // namespace Lumora
