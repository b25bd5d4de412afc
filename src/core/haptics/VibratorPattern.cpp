/*
 * Turns authored haptic events into vibrator timings in two stages. ConvertPattern checks the
 * events and lays them out as parallel lists of durations and amplitudes, and ToLegacyPattern
 * folds that result into a single alternating off/on list. No state is kept between calls, and a
 * rejected pattern is reported through the return value and the error text.
 */
#include "core/haptics/VibratorPattern.h"

#include <cmath>
#include <limits>

namespace Lumora {
namespace {

bool IsValidTime(float seconds) { return std::isfinite(seconds) && seconds >= 0.0f; }

int64_t SaturatingAdd(int64_t a, int64_t b) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    // Compares before adding, because overflow of a signed sum is undefined behaviour.
    return a > kMax - b ? kMax : a + b;  // both are >= 0
}

}  // namespace

int32_t VibratorAmplitude(float intensity) {
    float clamped = intensity > 0.0f ? intensity : 0.0f;  // also catches NaN
    if (clamped > 1.0f) clamped = 1.0f;
    // Intensity 0.5 gives 0.5 * 254 + 1 = 128, and 1.0 gives 255.
    return static_cast<int32_t>(clamped * 254.0f + 1.0f);
}

int64_t VibratorMilliseconds(float seconds) {
    const float milliseconds = seconds * 1000.0f;
    if (!(milliseconds > 0.0f)) return 0;
    // 2^63 is exactly representable; anything from there on would not fit.
    if (milliseconds >= 9223372036854775808.0f) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(milliseconds);
}

std::optional<VibratorPattern> ConvertPattern(const HapticPattern& pattern, std::string* error) {
    if (pattern.pattern.empty()) {
        if (error) *error = "it has no events";
        return std::nullopt;
    }
    VibratorPattern converted;
    float end = 0.0f;
    for (size_t i = 0; i < pattern.pattern.size(); ++i) {
        const HapticEvent& event = pattern.pattern[i];
        if (!IsValidTime(event.startTime) || !IsValidTime(event.duration)) {
            if (error) *error = "event " + std::to_string(i) + " has a negative or non-finite start or duration";
            return std::nullopt;
        }
        // Events at 0 s for 0.25 s and at 0.75 s for 0.5 s, with intensities 1 and 0.5, give
        // durations {250, 500, 500} and amplitudes {255, 0, 128}.
        if (event.startTime > end) {
            converted.pattern.push_back(VibratorMilliseconds(event.startTime - end));
            converted.amplitudes.push_back(0);
        }
        converted.pattern.push_back(VibratorMilliseconds(event.duration));
        converted.amplitudes.push_back(VibratorAmplitude(event.intensity));
        end = event.startTime + event.duration;
    }
    return converted;
}

std::vector<int64_t> ToLegacyPattern(const VibratorPattern& pattern) {
    std::vector<int64_t> legacy;
    for (size_t i = 0; i < pattern.pattern.size(); ++i) {
        const bool on = i < pattern.amplitudes.size() && pattern.amplitudes[i] > 0;
        // Slot 0 is off, so an odd number of entries means an on slot comes next.
        const bool nextSlotIsOn = legacy.size() % 2 == 1;
        if (on == nextSlotIsOn) {
            legacy.push_back(pattern.pattern[i]);
        } else if (legacy.empty()) {
            legacy.push_back(0);
            legacy.push_back(pattern.pattern[i]);
        } else {
            // Durations {100, 50} with amplitudes {255, 128} become {0, 150}: the second buzz
            // extends the first.
            legacy.back() = SaturatingAdd(legacy.back(), pattern.pattern[i]);
        }
    }
    return legacy;
}

}  // namespace Lumora
