#pragma once

#include "core/haptics/HapticError.h"

#include <cstdint>
#include <span>

namespace Lumora {

// The device's vibrator, shaped after the Android vibrator service so that a device back end
// only forwards calls. Durations are whole milliseconds, amplitudes 1..255 (0 = off). Every call
// reports an error instead of throwing.
class IVibrator {
public:
    virtual ~IVibrator() = default;

    // Gets hold of the system vibrator service; called once before any other call.
    virtual HapticError Connect() = 0;
    // The device's Android API level (SDK_INT), valid after Connect.
    virtual int32_t SdkVersion() const = 0;

    // API level 26 and later: amplitude-controlled effects.
    virtual HapticError OneShot(int64_t milliseconds, int32_t amplitude) = 0;
    // timings and amplitudes pair up entry by entry; repeat -1 plays once.
    virtual HapticError Waveform(std::span<const int64_t> timings, std::span<const int32_t> amplitudes,
                                 int32_t repeat) = 0;

    // Before API level 26: full strength only.
    virtual HapticError LegacyVibrate(int64_t milliseconds) = 0;
    // pattern alternates off and on durations, starting with off; repeat -1 plays once.
    virtual HapticError LegacyPattern(std::span<const int64_t> pattern, int32_t repeat) = 0;
};

}  // namespace Lumora
