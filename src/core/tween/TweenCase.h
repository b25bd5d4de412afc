#pragma once

#include "core/tween/Ease.h"
#include "core/tween/UpdateMethod.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Lumora {

class AnimationCurve;
class TweenEngine;

// Handle to one tween of a TweenEngine. A plain value: copy it, keep it, test it. The empty case
// (default constructed, or what a delayed call of no delay returns) is valid, and so is a case
// that has ended or whose engine is gone: every operation on them does nothing and every query
// answers "not active". Handles are generational, so an old case never reaches a newer tween
// that took over its slot.
//
// A case is active from the moment it is started until it completes or is killed. Setters return
// the same case so that calls chain:
//   Tween::DOScale(t, 1.1f, 0.15f).SetCustomEasing(bounce).OnComplete([&] { ... });
class TweenCase {
public:
    TweenCase() = default;

    bool IsEmpty() const { return engine_ == 0; }
    bool IsActive() const;
    bool IsPaused() const;
    // Seconds of the case's own clock (scaled or not) since it started, delay included.
    float GetElapsed() const;
    float GetDelay() const;
    float GetDuration() const;

    TweenCase SetEasing(Ease::Type type) const;
    // A null function logs the missing-easing error and falls back to linear easing.
    TweenCase SetCustomEasing(std::shared_ptr<const EasingFunction> function) const;
    // The curve is copied into the case. An empty curve is logged and ignored.
    TweenCase SetCurveEasing(const AnimationCurve& curve) const;
    TweenCase SetDelay(float delay) const;        // negative reads as 0
    TweenCase SetDuration(float duration) const;  // negative reads as 0
    // Moves the case to another tick; it runs there from that tick's next pass on.
    TweenCase SetUpdateMethod(UpdateMethod method) const;
    // Unscaled cases run on real time and keep going at time scale 0.
    TweenCase SetUnscaledMode(bool unscaled) const;

    // Appends to the completion event; callbacks run in the order added, once, after the final
    // value was applied. By then the case already reads as inactive.
    TweenCase OnComplete(std::function<void()> callback) const;
    // Runs `callback` once when the progress (0 at the end of the delay, 1 at the end of the
    // duration) reaches t, clamped to [0, 1]; before the completion event. A killed case never
    // calls it.
    TweenCase OnTimeReached(float t, std::function<void()> callback) const;

    // Ends the case at once without its completion event.
    void Kill() const;
    // Jumps to the end value and raises the completion event (once).
    void Complete() const;
    void Pause() const;
    void Resume() const;

    // Same tween (two empty cases are the same).
    friend bool operator==(const TweenCase&, const TweenCase&) = default;

private:
    friend class TweenEngine;
    TweenCase(uint32_t engine, uint32_t index, uint32_t generation)
        : engine_(engine), index_(index), generation_(generation) {}

    TweenEngine* Engine() const;
    template <class Fn>
    TweenCase WithActiveSlot(Fn&& fn) const;

    uint32_t engine_ = 0;  // serial of the engine; 0 is the empty case
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

using TweenCaseCollection = std::vector<TweenCase>;

}  // namespace Lumora
