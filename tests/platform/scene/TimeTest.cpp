/*
 * Checks how frame time turns into fixed physics steps, how the scaled and unscaled clocks part
 * when time is paused, and that the random generator repeats from a seed and stays in range. The
 * time tests drive a world with 1/60 s frames and read its clock or a counting component.
 */
#include "platform/scene/World.h"
#include "platform/time/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace Lumora {
namespace {

struct StepCounter : Component {
    int fixedSteps = 0;
    int frames = 0;
    float lastFixedDelta = 0.0f;
    void FixedUpdate() override {
        ++fixedSteps;
        // Inside a fixed step DeltaTime reads as the step length, 0.02 s, not the frame's 1/60 s.
        lastFixedDelta = GetWorld().GetTime().DeltaTime();
    }
    void Update() override { ++frames; }
};

TEST(Time, PhysicsStepsEveryFiftiethOfScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        int expectedSteps;
        const char* why;
    } cases[] = {
        {1.0f, 60, 50, "one second at 60 fps"},
        {0.5f, 60, 25, "half speed halves the steps"},
        {0.0f, 60, 0, "paused: no physics at all"},
        {2.0f, 30, 50, "double speed: half a second of frames, a second of physics"},
    };
    // Expected steps are frames / 60 * scale / 0.02: 60 frames at half speed give 0.5 s, so 25
    // steps. Update still runs once per frame, even when paused.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        World world;
        StepCounter& counter = world.CreateObject("O").AddComponent<StepCounter>();
        world.GetTime().SetTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) world.Step(1.0f / 60.0f);
        EXPECT_EQ(counter.fixedSteps, c.expectedSteps);
        EXPECT_EQ(counter.frames, c.frames);
        if (c.expectedSteps > 0) {
            EXPECT_FLOAT_EQ(counter.lastFixedDelta, 0.02f);
        }
    }
}

TEST(Time, ScaledAndUnscaledClocks) {
    World world;
    world.GetTime().SetTimeScale(0.0f);
    for (int i = 0; i < 30; ++i) world.Step(1.0f / 60.0f);
    EXPECT_DOUBLE_EQ(world.GetTime().CurrentTime(), 0.0);
    EXPECT_NEAR(world.GetTime().UnscaledTime(), 0.5, 1e-6);
    EXPECT_FLOAT_EQ(world.GetTime().DeltaTime(), 0.0f);
    EXPECT_NEAR(world.GetTime().UnscaledDeltaTime(), 1.0f / 60.0f, 1e-7);
    EXPECT_EQ(world.GetTime().FrameCount(), 30u);
    // A negative scale does not take hold; it still reads zero.
    world.GetTime().SetTimeScale(-1.0f);
    EXPECT_EQ(world.GetTime().TimeScale(), 0.0f);
}

TEST(Random, RangesAndReproducibility) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU64(), b.NextU64());

    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);  // upper end excluded
        seen.insert(v);
        float f = r.Range(1.5f, 2.5f);
        ASSERT_GE(f, 1.5f);
        ASSERT_LE(f, 2.5f);
    }
    // The five values are -2 to 2; with 2000 draws each should turn up.
    EXPECT_EQ(seen.size(), 5u);
    // An empty range gives back its bound.
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(1.0f, 1.0f), 1.0f);

}

}  // namespace
}  // namespace Lumora
