#pragma once

#include "core/haptics/IVibrator.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace Lumora {

// A vibrator that records every call (tests, and desktop runs that want to see what would
// buzz). It can be told to fail, as a device's service can.
class RecordingVibrator final : public IVibrator {
public:
    enum class CallType { Connect, OneShot, Waveform, LegacyVibrate, LegacyPattern };
    // One call as made. OneShot and LegacyVibrate keep their duration as the single timing;
    // OneShot keeps its amplitude as the single amplitude.
    struct Call {
        CallType type = CallType::Connect;
        std::vector<int64_t> timings;
        std::vector<int32_t> amplitudes;
        int32_t repeat = 0;

        bool operator==(const Call&) const = default;
    };

    explicit RecordingVibrator(int32_t sdkVersion = 26) : sdkVersion_(sdkVersion) {}

    HapticError Connect() override;
    int32_t SdkVersion() const override { return sdkVersion_; }
    HapticError OneShot(int64_t milliseconds, int32_t amplitude) override;
    HapticError Waveform(std::span<const int64_t> timings, std::span<const int32_t> amplitudes, int32_t repeat) override;
    HapticError LegacyVibrate(int64_t milliseconds) override;
    HapticError LegacyPattern(std::span<const int64_t> pattern, int32_t repeat) override;

    // Every later call is recorded and then reports this error; nothing (the default) lets
    // calls succeed again.
    void SetFailure(HapticError error) { failure_ = std::move(error); }

    const std::vector<Call>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }

private:
    HapticError Record(Call call);

    int32_t sdkVersion_;
    HapticError failure_;
    std::vector<Call> calls_;
};

void PrintTo(const RecordingVibrator::Call& call, std::ostream* out);

}  // namespace Lumora
