/*
 * Checks timers and coroutine routines by stepping a world through frames of fixed length and
 * counting what fired. Timers are driven through the world's scheduler directly, while routines
 * are started by a component and stop when its object is deactivated. Frame numbers matter here:
 * work scheduled between two steps first runs in the next one.
 */
#include "platform/scene/World.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Timers, ScaledTimersWaitOutPausesUnscaledOnesDoNot) {
    World world;
    Scheduler& s = world.GetScheduler();
    int scaled = 0;
    int unscaled = 0;
    // Forty frames of 1/60 s make about 0.67 s, enough for a 0.5 s delay on a running clock. At
    // time scale 0 only the unscaled timer gets there; the scaled one needs the second batch of
    // frames.
    s.After(0.5, [&] { ++scaled; });
    s.After(0.5, [&] { ++unscaled; }, TimeMode::Unscaled);
    world.GetTime().SetTimeScale(0.0f);
    for (int i = 0; i < 40; ++i) world.Step(kFrame);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 1);
    world.GetTime().SetTimeScale(1.0f);
    for (int i = 0; i < 40; ++i) world.Step(kFrame);
    EXPECT_EQ(scaled, 1);
    EXPECT_EQ(unscaled, 1);
}

TEST(Timers, NextFrameEveryFrameCancelAndOwners) {
    World world;
    Scheduler& s = world.GetScheduler();
    GameObject& owner = world.CreateObject("Owner");
    int next = 0;
    int every = 0;
    int owned = 0;
    world.Step(kFrame);
    s.NextFrame([&] { ++next; });
    TimerHandle each = s.EveryFrame([&] { ++every; });
    // Passing the object's handle id ties the timer to that object's lifetime.
    s.EveryFrame([&] { ++owned; }, owner.GetHandleId());
    world.Step(kFrame);
    world.Step(kFrame);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(every, 2);
    s.Cancel(each);
    // Cancel also empties the caller's handle.
    EXPECT_TRUE(each.IsEmpty());
    world.Destroy(owner);  // the owner's timer dies with it
    world.Step(kFrame);
    EXPECT_EQ(every, 2);
    EXPECT_EQ(owned, 2);
}

class Shooter : public Component {
public:
    std::vector<uint64_t> shotFrames;
    double interval = 0.1;
    RoutineHandle firing;

    void StartFiring() {
        // Stopping first keeps a single loop alive; on the first call the handle is still empty.
        StopRoutine(firing);
        firing = StartRoutine(Fire());
    }

private:
    Routine Fire() {
        co_await WaitFrames{1};
        for (;;) {
            shotFrames.push_back(GetWorld().GetTime().FrameCount());
            co_await WaitSeconds{interval};
        }
    }
};

TEST(Routines, FiringLoopWaitsOneFrameThenRepeats) {
    World world;
    Shooter& shooter = world.CreateObject("S").AddComponent<Shooter>();
    world.Step(kFrame);  // frame 1
    shooter.StartFiring();
    for (int i = 0; i < 30; ++i) world.Step(kFrame);  // frames 2..31
    // First shot one frame later, then every 0.1 s = 6 frames.
    ASSERT_GE(shooter.shotFrames.size(), 4u);
    EXPECT_EQ(shooter.shotFrames[0], 2u);
    EXPECT_EQ(shooter.shotFrames[1], 8u);
    EXPECT_EQ(shooter.shotFrames[2], 14u);
}

TEST(Routines, RestartStopAndDeactivation) {
    World world;
    GameObject& o = world.CreateObject("S");
    Shooter& shooter = o.AddComponent<Shooter>();
    world.Step(kFrame);
    shooter.StartFiring();
    world.Step(kFrame);
    shooter.StartFiring();  // restarting replaces the running loop, never doubles it
    for (int i = 0; i < 12; ++i) world.Step(kFrame);
    size_t shots = shooter.shotFrames.size();
    // Frame 14 is the last one stepped, just before the restarted loop's next shot at 15. Had the
    // first loop survived, it would have added shots at 8 and 14.
    EXPECT_EQ(shots, 3u);  // frames 2 (first loop), 3 (restart), 9 (restart + 6)
    EXPECT_EQ(world.GetScheduler().RoutineCount(), 1u);

    o.SetActive(false);  // deactivation stops its routines
    o.SetActive(true);
    // Twenty frames cover three firing intervals, so a routine that resumed on reactivation would
    // show up.
    for (int i = 0; i < 20; ++i) world.Step(kFrame);
    EXPECT_EQ(shooter.shotFrames.size(), shots);
    EXPECT_EQ(world.GetScheduler().RoutineCount(), 0u);
}

TEST(Routines, InactiveComponentCannotStartOne) {
    World world;
    GameObject& o = world.CreateObject("S");
    Shooter& shooter = o.AddComponent<Shooter>();
    o.SetActive(false);
    LogCapture capture;
    shooter.StartFiring();
    // A refused start gives back an empty handle and one log entry.
    EXPECT_TRUE(shooter.firing.IsEmpty());
    EXPECT_EQ(capture.Entries().size(), 1u);
}

}  // namespace
}  // namespace Lumora
