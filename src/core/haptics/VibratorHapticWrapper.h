#pragma once

#include "core/haptics/BaseHapticWrapper.h"
#include "core/haptics/IVibrator.h"
#include "core/haptics/VibratorPattern.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Lumora {

// Haptics through an Android-style vibrator: amplitude-controlled one-shots and waveforms from
// API level 26 on, the plain full-strength calls before. Patterns are converted once, when they
// are registered, and kept by the hash of their id.
class VibratorHapticWrapper final : public BaseHapticWrapper {
public:
    // The first API level with amplitude control.
    static constexpr int32_t kAmplitudeApiLevel = 26;

    explicit VibratorHapticWrapper(std::shared_ptr<IVibrator> vibrator);

    void Init() override;
    void Play(float duration, float intensity) override;
    void Play(std::string_view patternID) override;
    void RegisterPattern(const HapticPattern& pattern) override;

    bool IsConnected() const { return connected_; }
    int32_t SdkVersion() const { return sdkVersion_; }

private:
    bool HasAmplitudeControl() const { return sdkVersion_ >= kAmplitudeApiLevel; }

    std::shared_ptr<IVibrator> vibrator_;
    bool connected_ = false;  // the vibrator service was reached
    int32_t sdkVersion_ = 0;
    std::unordered_map<int32_t, VibratorPattern> registeredPatterns_;
};

}  // namespace Lumora
