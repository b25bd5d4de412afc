/*
 * Checks the plain functions that turn haptic events into numbers for a vibrator: intensity to
 * amplitude, seconds to milliseconds, and a list of events to timings. ConvertPattern gives the
 * timings with an amplitude beside each, and ToLegacyPattern folds that result into pause and buzz
 * times for devices without amplitudes.
 */
#include "core/haptics/VibratorPattern.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Lumora {
namespace {

TEST(VibratorPatternTest, AmplitudeAndMillisecondsStayInRange) {
    // The rows fit 1 + intensity * 254, truncated and held within 1 to 255: 0.5 gives exactly 128.
    // NaN falls to the weakest buzz.
    const struct {
        float intensity;
        int32_t amplitude;
    } amplitudes[] = {
        {0.0f, 1},  // the weakest buzz is still a buzz
        {1.0f, 255},
        {0.5f, 128},
        {0.4f, 102},  // 102.6 truncated
        {-1.0f, 1},
        {3.0f, 255},
        {std::nanf(""), 1},
    };
    for (const auto& c : amplitudes) {
        SCOPED_TRACE(c.intensity);
        EXPECT_EQ(VibratorAmplitude(c.intensity), c.amplitude);
    }

    // Values too large for int64_t must stop at its maximum, because converting such a float
    // directly is undefined in C++. 0.12f is stored slightly under 0.12, so truncating its exact
    // product with 1000 would give 119; the row holds the result to 120.
    const struct {
        float seconds;
        int64_t milliseconds;
    } durations[] = {
        {0.05f, 50},
        {0.12f, 120},
        {0.0004f, 0},  // truncated, not rounded
        {-0.5f, 0},
        {std::nanf(""), 0},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<int64_t>::max()},
        {1e30f, std::numeric_limits<int64_t>::max()},
    };
    for (const auto& c : durations) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(VibratorMilliseconds(c.seconds), c.milliseconds);
    }
}

TEST(VibratorPatternTest, ConvertsEventsToTimingsAndLegacyAlternation) {
    const int32_t full = 255;
    const int32_t half = 128;
    // The pattern and amplitudes lists run in parallel, with amplitude 0 for a pause. In the
    // overlapping row the last pause is counted from the second event's own end, 100 + 100 = 200
    // ms, to the start at 400. Its first two buzzes merge into 400 ms in the legacy list.
    const struct {
        const char* name;
        std::vector<HapticEvent> events;  // intensity, sharpness, start, duration
        std::vector<int64_t> pattern;
        std::vector<int32_t> amplitudes;
        std::vector<int64_t> legacy;  // off, on, off, on...
    } cases[] = {
        {"gap between two events", {{1.0f, 0.0f, 0.0f, 0.1f}, {1.0f, 0.0f, 0.3f, 0.1f}},
         {100, 200, 100}, {full, 0, full}, {0, 100, 200, 100}},
        {"single event", {{1.0f, 0.0f, 0.0f, 0.3f}}, {300}, {full}, {0, 300}},
        {"late start", {{0.5f, 0.0f, 0.05f, 0.1f}}, {50, 100}, {0, half}, {50, 100}},
        // Back to back: the legacy vibrator would read the second buzz as a pause.
        {"back to back", {{1.0f, 0.0f, 0.0f, 0.1f}, {0.5f, 0.0f, 0.1f, 0.1f}},
         {100, 100}, {full, half}, {0, 200}},
        // The second event starts inside the first: no pause, the walk goes on from its end.
        {"overlapping", {{1.0f, 0.0f, 0.0f, 0.3f}, {1.0f, 0.0f, 0.1f, 0.1f}, {1.0f, 0.0f, 0.4f, 0.1f}},
         {300, 100, 200, 100}, {full, full, 0, full}, {0, 400, 200, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<VibratorPattern> converted = ConvertPattern({"p", c.events}, nullptr);
        // Stops before the empty optional would be dereferenced.
        ASSERT_TRUE(converted);
        EXPECT_EQ(converted->pattern, c.pattern);
        EXPECT_EQ(converted->amplitudes, c.amplitudes);
        EXPECT_EQ(ToLegacyPattern(*converted), c.legacy);
    }
}

TEST(VibratorPatternTest, RefusesPatternsTheVibratorCannotPlay) {
    const struct {
        const char* name;
        std::vector<HapticEvent> events;
        // The message counts events from 0, so a fault in the second one is reported as event 1.
        const char* error;
    } cases[] = {
        {"no events", {}, "it has no events"},
        {"negative duration", {{1.0f, 0.0f, 0.0f, -0.1f}},
         "event 0 has a negative or non-finite start or duration"},
        {"start not a number", {{1.0f, 0.0f, 0.0f, 0.1f}, {1.0f, 0.0f, std::nanf(""), 0.1f}},
         "event 1 has a negative or non-finite start or duration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ConvertPattern({"p", c.events}, &error));
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace Lumora
