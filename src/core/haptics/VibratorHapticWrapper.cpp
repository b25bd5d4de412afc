/*
 * Plays haptics through an IVibrator, choosing between amplitude-controlled effects and the older
 * full-strength calls by HasAmplitudeControl. Patterns are converted once, at registration, and
 * kept under the hash of their id, so playing one is a lookup and a device call. Device calls run
 * inside Try, which logs their errors.
 */
#include "core/haptics/VibratorHapticWrapper.h"

#include "core/save/NameHash.h"
#include "platform/log/Log.h"

#include <string>
#include <utility>

namespace Lumora {

VibratorHapticWrapper::VibratorHapticWrapper(std::shared_ptr<IVibrator> vibrator) : vibrator_(std::move(vibrator)) {}

void VibratorHapticWrapper::Init() {
    Try(
        [this]() -> HapticError {
            // State is reset first, so a failed reconnect leaves connected_ false. Patterns have
            // to be registered again after each Init.
            registeredPatterns_.clear();
            connected_ = false;
            if (!vibrator_) return "no vibrator service on this device";
            if (HapticError error = vibrator_->Connect()) return error;
            connected_ = true;
            // Read only once Connect has succeeded, as the version is not valid before.
            sdkVersion_ = vibrator_->SdkVersion();
            return std::nullopt;
        },
        "Failed to Initialize haptic module!");
}

void VibratorHapticWrapper::Play(float duration, float intensity) {
    Try(
        [&]() -> HapticError {
            if (!connected_) return "the vibrator service is not available";
            const int64_t milliseconds = VibratorMilliseconds(duration);
            if (HasAmplitudeControl()) return vibrator_->OneShot(milliseconds, VibratorAmplitude(intensity));
            return vibrator_->LegacyVibrate(milliseconds);
        },
        "Failed to play haptic!");
}

void VibratorHapticWrapper::Play(std::string_view patternID) {
    auto found = registeredPatterns_.find(NameHash(patternID));
    if (found == registeredPatterns_.end()) {
        // Uses the wrapper's own Log, so an unknown id is reported only with verbose logging on.
        Log("Pattern with ID " + std::string(patternID) + " is not registered");
        return;
    }
    // Returns quietly, unlike the single buzz, which logs an error when there is no connection.
    if (!connected_) return;
    const VibratorPattern& pattern = found->second;
    Try(
        [&]() -> HapticError {
            if (HasAmplitudeControl()) return vibrator_->Waveform(pattern.pattern, pattern.amplitudes, -1);
            return vibrator_->LegacyPattern(ToLegacyPattern(pattern), -1);
        },
        "Failed to play pattern with ID: " + std::string(patternID) + "!");
}

void VibratorHapticWrapper::RegisterPattern(const HapticPattern& pattern) {
    const int32_t key = NameHash(pattern.id);
    if (registeredPatterns_.contains(key)) return;
    std::string error;
    std::optional<VibratorPattern> converted = ConvertPattern(pattern, &error);
    // A pattern that cannot be converted leaves its id free, so another one may still be
    // registered under it.
    if (!converted) {
        Lumora::Log::Error("[Haptic]: Pattern with ID " + pattern.id + " is not registered: " + error);
        return;
    }
    registeredPatterns_.emplace(key, std::move(*converted));
}

}  // namespace Lumora
