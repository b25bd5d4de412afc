#pragma once

#include <cstdint>

namespace Lumora {

// Clock of one world. Scaled time stops at time scale 0; unscaled time always runs.
// Read-only for game code; the world advances it.
class Time {
public:
    static constexpr double kFixedDeltaTime = 0.02;  // physics step, seconds of scaled time
    static constexpr double kMaximumDeltaTime = 1.0 / 3.0;  // longest frame the physics catches up with

    // Seconds of this frame, scaled; inside a physics step, the physics step.
    float DeltaTime() const { return inFixedStep_ ? static_cast<float>(kFixedDeltaTime) : deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return static_cast<float>(kFixedDeltaTime); }

    // Seconds since the world began; inside a physics step, the time of that step.
    double CurrentTime() const { return inFixedStep_ ? fixedTime_ : time_; }
    double UnscaledTime() const { return unscaledTime_; }
    double FixedTime() const { return fixedTime_; }

    float TimeScale() const { return timeScale_; }
    // Negative scales are treated as 0.
    void SetTimeScale(float scale) { timeScale_ = scale > 0.0f ? scale : 0.0f; }

    uint64_t FrameCount() const { return frameCount_; }
    bool InFixedStep() const { return inFixedStep_; }

private:
    friend class World;
    float timeScale_ = 1.0f;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    uint64_t frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace Lumora
