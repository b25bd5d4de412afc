/*
 * Turns calls on a small value handle into changes to the tween storage that an engine owns. Each
 * query and setter goes through WithActiveSlot, which finds the engine by serial, then the slot by
 * index and generation, and runs a lambda only while the slot is active. Queries preset the answer
 * for an ended case and let the lambda overwrite it. Setters only write slot fields, which the
 * engine reads on a later tick, while ending or moving a case is handed to the engine.
 */
#include "core/tween/TweenCase.h"

#include "core/tween/TweenEngine.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace Lumora {
namespace {

// NaN and both infinities become 0, as does -2, so an infinite duration means an instant tween,
// not an endless one.
float NonNegative(float seconds) { return std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f; }

}  // namespace

TweenEngine* TweenCase::Engine() const { return engine_ == 0 ? nullptr : TweenEngine::FindBySerial(engine_); }

// Runs fn on the case's storage when the case is still active; an ended case ignores setters.
template <class Fn>
TweenCase TweenCase::WithActiveSlot(Fn&& fn) const {
    TweenEngine* engine = Engine();
    // The lambda runs before this returns, so callers may capture locals by reference.
    if (TweenEngine::Slot* s = engine ? engine->Find(*this) : nullptr; s && s->active) fn(*engine, *s);
    return *this;
}

bool TweenCase::IsActive() const {
    bool active = false;
    WithActiveSlot([&](TweenEngine&, TweenEngine::Slot&) { active = true; });
    return active;
}

bool TweenCase::IsPaused() const {
    bool paused = false;
    WithActiveSlot([&](TweenEngine&, TweenEngine::Slot& s) { paused = s.paused; });
    return paused;
}

float TweenCase::GetElapsed() const {
    float elapsed = 0.0f;
    // A case that counts frames stays at 0 here, because Advance returns before adding time for
    // it.
    WithActiveSlot([&](TweenEngine&, TweenEngine::Slot& s) { elapsed = static_cast<float>(s.elapsed); });
    return elapsed;
}

float TweenCase::GetDelay() const {
    float delay = 0.0f;
    WithActiveSlot([&](TweenEngine&, TweenEngine::Slot& s) { delay = s.delay; });
    return delay;
}

float TweenCase::GetDuration() const {
    float duration = 0.0f;
    WithActiveSlot([&](TweenEngine&, TweenEngine::Slot& s) { duration = s.duration; });
    return duration;
}

TweenCase TweenCase::SetEasing(Ease::Type type) const {
    return WithActiveSlot([&](TweenEngine&, TweenEngine::Slot& s) {
        s.easing = type;
        // Eased prefers a custom function over the type, so a leftover one would hide the new
        // easing.
        s.customEasing.reset();
    });
}

TweenCase TweenCase::SetCustomEasing(std::shared_ptr<const EasingFunction> function) const {
    return WithActiveSlot([&](TweenEngine&, TweenEngine::Slot& s) {
        s.easing = Ease::Linear;
        s.customEasing = std::move(function);
        if (!s.customEasing) Log::Error("[Tween]: Custom easing is missing!");
    });
}

TweenCase TweenCase::SetCurveEasing(const AnimationCurve& curve) const {
    return WithActiveSlot([&](TweenEngine&, TweenEngine::Slot& s) {
        if (curve.IsEmpty()) {
            Log::Error("[Tween]: Easing curve has no keys; the easing is left as it was.");
            return;
        }
        // Replaces only customEasing, which outranks the easing type.
        s.customEasing = std::make_shared<CurveEasingFunction>(curve);
    });
}

TweenCase TweenCase::SetDelay(float delay) const {
    // Elapsed time is kept: a case at 0.5 s given a delay of 2 waits until 2 s, and start values
    // already read are not read again.
    return WithActiveSlot([&](TweenEngine&, TweenEngine::Slot& s) { s.delay = NonNegative(delay); });
}

TweenCase TweenCase::SetDuration(float duration) const {
    // Progress is recomputed from elapsed time, so with no delay, 0.6 s of 1 s becomes 0.3 after a
    // change to 2 s.
    return WithActiveSlot([&](TweenEngine&, TweenEngine::Slot& s) { s.duration = NonNegative(duration); });
}

TweenCase TweenCase::SetUpdateMethod(UpdateMethod method) const {
    return WithActiveSlot([&](TweenEngine& e, TweenEngine::Slot& s) { e.SetUpdateMethod(s, method); });
}

TweenCase TweenCase::SetUnscaledMode(bool unscaled) const {
    return WithActiveSlot([&](TweenEngine&, TweenEngine::Slot& s) { s.unscaled = unscaled; });
}

TweenCase TweenCase::OnComplete(std::function<void()> callback) const {
    return WithActiveSlot([&](TweenEngine&, TweenEngine::Slot& s) {
        if (callback) s.onComplete.push_back(std::move(callback));
    });
}

TweenCase TweenCase::OnTimeReached(float t, std::function<void()> callback) const {
    return WithActiveSlot([&](TweenEngine&, TweenEngine::Slot& s) {
        if (!callback) return;
        // If progress has already passed this point, the callback runs on the next tick that
        // advances the case.
        const float at = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
        s.timeCallbacks.push_back({at, false, std::move(callback)});
    });
}

void TweenCase::Kill() const {
    WithActiveSlot([](TweenEngine& e, TweenEngine::Slot& s) { e.End(s, false); });
}

void TweenCase::Complete() const {
    // Works on a paused or still delayed case too.
    WithActiveSlot([](TweenEngine& e, TweenEngine::Slot& s) { e.Complete(s); });
}

void TweenCase::Pause() const {
    // Tick skips paused cases, so the delay stands still as well.
    WithActiveSlot([](TweenEngine&, TweenEngine::Slot& s) { s.paused = true; });
}

void TweenCase::Resume() const {
    WithActiveSlot([](TweenEngine&, TweenEngine::Slot& s) { s.paused = false; });
}

}  // namespace Lumora
