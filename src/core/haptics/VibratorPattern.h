#pragma once

#include "core/haptics/HapticPattern.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Lumora {

// A pattern in the vibrator's terms: durations in milliseconds, each with its amplitude
// (0 for a pause between events).
struct VibratorPattern {
    std::vector<int64_t> pattern;
    std::vector<int32_t> amplitudes;  // one per entry of pattern
};

// 1..255: the intensity clamped to 0..1 (not a number counts as 0), times 254, plus 1,
// truncated. Even intensity 0 is felt: amplitude 0 would mean "off".
int32_t VibratorAmplitude(float intensity);

// Seconds to whole milliseconds, truncated; negative or not a number gives 0, and values past
// the 64-bit range stop at its end.
int64_t VibratorMilliseconds(float seconds);

// Walks the events in order: a gap before an event becomes a pause, each event its duration at
// its amplitude. Nothing (and a reason in *error) for a pattern without events or with a
// negative or non-finite start or duration.
std::optional<VibratorPattern> ConvertPattern(const HapticPattern& pattern, std::string* error);

// The legacy vibrator reads a pattern as strictly alternating off and on durations beginning
// with off, and knows no amplitudes: a leading 0 ms pause is added when the pattern starts with
// a buzz, and neighbouring entries of the same kind are merged, so the timing stays as meant.
std::vector<int64_t> ToLegacyPattern(const VibratorPattern& pattern);

}  // namespace Lumora
