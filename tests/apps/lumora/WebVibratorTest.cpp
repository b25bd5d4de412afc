// The browser's vibration call as the game's vibrator: waveforms as on/off patterns.
#include "WebVibrator.h"

#include "core/haptics/HapticPattern.h"
#include "core/haptics/VibratorPattern.h"

#include <gtest/gtest.h>

#include <vector>

namespace Lumora {
namespace {

// Feeds pairs of timings and amplitudes to BrowserVibrationPattern. The result alternates on and
// off times in milliseconds and its first entry is an on time, so the position of a number decides
// whether it buzzes.
TEST(WebVibratorTest, WaveformsBecomeOnOffPatternsStartingWithOn) {
    struct Case {
        std::vector<int64_t> timings;
        std::vector<int32_t> amplitudes;
        std::vector<int64_t> pattern;
        const char* why;
    };
    // In the merging case 100 and 50 both buzz and add up to 150, and the final 70 is silent and
    // goes. In the case with empty steps the leading 0 ms buzz vanishes, so the 100 ms pause comes
    // first and needs the 0 in front of it.
    const std::vector<Case> cases = {
        {{100, 200, 100}, {255, 0, 255}, {100, 200, 100}, "on, off, on: as it is"},
        {{50}, {1}, {50}, "any amplitude above 0 buzzes (the browser has one strength)"},
        {{100, 50, 70}, {200, 90, 0}, {150}, "neighbours that both buzz merge; a last pause is dropped"},
        {{30, 100}, {0, 255}, {0, 30, 100}, "a leading pause waits behind an on time of 0"},
        {{0, 100, 0, 100}, {255, 0, 0, 255}, {0, 100, 100}, "empty steps are skipped"},
        {{100, 100}, {0, 0}, {}, "nothing buzzes: nothing to play"},
        {{-5, 40}, {255, 255}, {40}, "negative durations count as none"},
        {{100, 100, 100}, {255, 0}, {100}, "timings without an amplitude are left out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(BrowserVibrationPattern(c.timings, c.amplitudes), c.pattern);
    }
}

// The game's own pattern through the game's conversion, then the browser's: 100 ms on, 200 off,
// 100 on.
TEST(WebVibratorTest, ARegisteredPatternPlaysAsTheBrowsersPattern) {
    // The second event starts at 0.3 s and the first ends at 0.1 s, which leaves the 200 ms pause.
    const HapticPattern pattern{"double", {HapticEvent{1.0f, 0.0f, 0.0f, 0.1f}, HapticEvent{1.0f, 0.0f, 0.3f, 0.1f}}};
    std::optional<VibratorPattern> converted = ConvertPattern(pattern, nullptr);
    // Stops the test here, since the next line dereferences the result.
    ASSERT_TRUE(converted.has_value());
    EXPECT_EQ(BrowserVibrationPattern(converted->pattern, converted->amplitudes), (std::vector<int64_t>{100, 200, 100}));
}

// Outside a browser page vibration is reported as unavailable, yet connecting still yields a
// value.
TEST(WebVibratorTest, OffThePageThereIsNoVibration) {
    WebVibrator vibrator;
    EXPECT_FALSE(WebVibrator::IsAvailable());
    EXPECT_TRUE(vibrator.Connect().has_value());
    EXPECT_EQ(vibrator.SdkVersion(), 26);
}

}  // namespace
}  // namespace Lumora
