#pragma once

#include "core/haptics/IVibrator.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Lumora {

// The browser's vibration call (navigator.vibrate) as the game's vibrator. It has no amplitude:
// any amplitude above 0 buzzes at the device's one strength, and it plays a pattern of
// alternating on and off times beginning with on. It reports API level 26 so that the game's
// presets and patterns arrive as one-shots and waveforms. A browser that refuses a call (the
// page hidden, no tap on it yet) is not an error: the buzz is only left out.
class WebVibrator final : public IVibrator {
public:
    // The page offers navigator.vibrate (most phone browsers but Safari; no desktop one buzzes).
    static bool IsAvailable();

    HapticError Connect() override;
    int32_t SdkVersion() const override { return 26; }
    HapticError OneShot(int64_t milliseconds, int32_t amplitude) override;
    HapticError Waveform(std::span<const int64_t> timings, std::span<const int32_t> amplitudes, int32_t repeat) override;
    HapticError LegacyVibrate(int64_t milliseconds) override;
    HapticError LegacyPattern(std::span<const int64_t> pattern, int32_t repeat) override;
};

// A waveform (durations with an amplitude each, 0 = off) as the browser's pattern: on and off
// times alternating from an on time, neighbours of the same kind merged, a leading off time kept
// behind an on time of 0, a trailing off time dropped. Empty when nothing in it buzzes.
std::vector<int64_t> BrowserVibrationPattern(std::span<const int64_t> timings, std::span<const int32_t> amplitudes);

}  // namespace Lumora
