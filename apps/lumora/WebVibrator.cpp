#include "WebVibrator.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

namespace Lumora {
namespace {

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(int, lumora_can_vibrate, (), {
    return (typeof navigator !== "undefined" && typeof navigator.vibrate === "function") ? 1 : 0;
});

EM_JS(void, lumora_vibrate, (const double* pattern, int count), {
    var times = [];
    for (var i = 0; i < count; ++i) times.push(HEAPF64[(pattern >> 3) + i]);
    if (typeof navigator.vibrate === "function") navigator.vibrate(times);
});
// clang-format on

void Vibrate(std::span<const int64_t> pattern) {
    if (pattern.empty()) return;
    std::vector<double> times(pattern.begin(), pattern.end());
    lumora_vibrate(times.data(), static_cast<int>(times.size()));
}
#else
void Vibrate(std::span<const int64_t>) {}
#endif

}  // namespace

std::vector<int64_t> BrowserVibrationPattern(std::span<const int64_t> timings, std::span<const int32_t> amplitudes) {
    std::vector<int64_t> pattern;  // even entries on, odd entries off
    const size_t count = std::min(timings.size(), amplitudes.size());
    for (size_t i = 0; i < count; ++i) {
        const int64_t duration = std::max<int64_t>(0, timings[i]);
        if (duration == 0) continue;
        const bool on = amplitudes[i] > 0;
        const bool lastOn = pattern.size() % 2 == 1;
        if (pattern.empty() && !on) {
            pattern.push_back(0);  // a pause first: an on time of nothing before it
            pattern.push_back(duration);
        } else if (on == lastOn) {
            pattern.back() += duration;
        } else {
            pattern.push_back(duration);
        }
    }
    if (pattern.size() % 2 == 0 && !pattern.empty()) pattern.pop_back();  // nothing buzzes after a last pause
    if (pattern.size() == 1 && pattern[0] == 0) pattern.clear();
    return pattern;
}

bool WebVibrator::IsAvailable() {
#ifdef __EMSCRIPTEN__
    return lumora_can_vibrate() != 0;
#else
    return false;
#endif
}

HapticError WebVibrator::Connect() {
    if (!IsAvailable()) return "this browser has no vibration";
    return std::nullopt;
}

HapticError WebVibrator::OneShot(int64_t milliseconds, int32_t amplitude) {
    if (milliseconds > 0 && amplitude > 0) Vibrate(std::span<const int64_t>(&milliseconds, 1));
    return std::nullopt;
}

HapticError WebVibrator::Waveform(std::span<const int64_t> timings, std::span<const int32_t> amplitudes, int32_t repeat) {
    // The browser cannot repeat a pattern by itself; the game plays every pattern once.
    (void)repeat;
    Vibrate(BrowserVibrationPattern(timings, amplitudes));
    return std::nullopt;
}

HapticError WebVibrator::LegacyVibrate(int64_t milliseconds) { return OneShot(milliseconds, 255); }

HapticError WebVibrator::LegacyPattern(std::span<const int64_t> pattern, int32_t repeat) {
    // Alternating off and on times from an off time: the same as a waveform of 0 and 255.
    std::vector<int32_t> amplitudes(pattern.size());
    for (size_t i = 0; i < amplitudes.size(); ++i) amplitudes[i] = i % 2 == 0 ? 0 : 255;
    return Waveform(pattern, amplitudes, repeat);
}

}  // namespace Lumora
