/*
 * Exercises the tween core: delayed calls, the handles that starting a tween returns, and the
 * engine's lists for the different ticks. Tests start work through the static Tween functions,
 * which reach the current engine, and mostly advance it with Frames. Callbacks record into locals
 * captured by reference, so their order, count and frame can be compared afterwards. A recurring
 * rule is that a handle stays harmless once its tween has ended, been killed or lost its engine.
 * Several tests also start, kill or tick from inside a running tick, where changes to the list are
 * most delicate.
 */
#include "../TestEngine.h"
#include "TweenFixture.h"

#include "AssertCapture.h"
#include "core/tween/TweenExtensions.h"
#include "core/tween/TweenInitModule.h"
#include "platform/log/Log.h"

#include <string>
#include <vector>

namespace Lumora {
namespace {

using DelayedCalls = TweenFixture;

TEST_F(DelayedCalls, NoDelayRunsInsideTheCallAndReturnsAnEmptyCase) {
    // A negative delay must behave like zero: the callback has run before DelayedCall returns, so
    // there is nothing left for a handle to hold.
    for (float delay : {0.0f, -1.0f}) {
        SCOPED_TRACE(delay);
        int calls = 0;
        TweenCase c = Tween::DelayedCall(delay, [&] { ++calls; });
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(c.IsEmpty());
        EXPECT_FALSE(TweenExtensions::ExistsAndActive(c));
        // Callers treat the empty case like any other.
        EXPECT_FALSE(TweenExtensions::KillActive(c));
        // This handler would raise the count to 2 if an empty case stored or ran it. The five
        // frames after it rule out a late run as well.
        c.OnComplete([&] { ++calls; }).SetDelay(2.0f).Complete();
        Frames(5);
        EXPECT_EQ(calls, 1);
    }
}

TEST_F(DelayedCalls, RunOnceAfterTheirDelayOnTheChosenTick) {
    struct Case {
        UpdateMethod method;
        int framesBefore;  // frames that must pass without the call
        const char* why;
    } cases[] = {
        {UpdateMethod::Update, 29, "0.5 s at 60 fps: due on the 30th frame"},
        {UpdateMethod::LateUpdate, 29, "same clock, later in the frame"},
        {UpdateMethod::FixedUpdate, 29, "25 physics steps of 0.02 s; the 25th falls in frame 30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        std::vector<uint64_t> frames;
        TweenCase call = Tween::DelayedCall(
            0.5f, [&] { frames.push_back(world.GetTime().FrameCount()); }, false, c.method);
        // The rows share one world whose frame count keeps running, so the due frame is measured
        // from here.
        const uint64_t start = world.GetTime().FrameCount();
        Frames(c.framesBefore);
        EXPECT_TRUE(frames.empty());
        EXPECT_TRUE(call.IsActive());
        // The call is due on the first of these frames; the other 29 would reveal a repeat.
        Frames(30);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0], start + c.framesBefore + 1);
        EXPECT_FALSE(call.IsActive());
    }
}

using TweenCases = TweenFixture;

TEST_F(TweenCases, KillActiveKillsOnceAndTheCallbackNeverRuns) {
    int calls = 0;
    TweenCase c = Tween::DelayedCall(0.1f, [&] { ++calls; });
    EXPECT_TRUE(TweenExtensions::ExistsAndActive(c));
    EXPECT_TRUE(TweenExtensions::KillActive(c));
    EXPECT_FALSE(TweenExtensions::KillActive(c));
    EXPECT_FALSE(TweenExtensions::ExistsAndActive(c));
    // The delay of 0.1 seconds is 6 frames, so this goes well past the moment the call would have
    // run.
    Frames(20);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.ActiveCount(), 0u);
}

TEST_F(TweenCases, CompleteJumpsToTheEndAndRaisesCompletionOnce) {
    std::vector<std::string> events;
    float value = -1.0f;
    TweenCase c = Tween::DoFloat(0.0f, 10.0f, 1.0f, [&](float v) { value = v; }, 0.5f);
    // OnComplete adds a handler and keeps the earlier one, and they run in the order they were
    // added. Capturing the case by reference lets the handler inspect its own tween.
    c.OnComplete([&] {
         events.push_back("first");
         // The case already reads as ended inside its own completion event.
         EXPECT_FALSE(c.IsActive());
         EXPECT_FALSE(TweenExtensions::KillActive(c));
     }).OnComplete([&] { events.push_back("second"); });
    Frames(3);  // still in its delay
    // Completing skips the rest of the delay as well as the tween, and the setter must have
    // received 10 by the time this returns.
    EXPECT_TRUE(TweenExtensions::CompleteActive(c));
    EXPECT_FLOAT_EQ(value, 10.0f);
    c.Complete();
    EXPECT_FALSE(TweenExtensions::CompleteActive(c));
    // Delay and duration add up to 90 frames, so the natural end has passed too, without a second
    // completion.
    Frames(90);
    EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TweenCases, ScaledCasesStopAtTimeScaleZeroUnscaledOnesGoOn) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    bool scaledDone = false;
    bool unscaledDone = false;
    Tween::DoFloat(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; }).OnComplete([&] { scaledDone = true; });
    Tween::DoFloat(0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; }, 0.0f, true).OnComplete([&] {
        unscaledDone = true;
    });
    TweenCase late = Tween::DelayedCall(0.2f, [] {}).SetUnscaledMode(true);
    world.GetTime().SetTimeScale(0.0f);
    // About 0.67 seconds of unscaled time, enough for both the 0.5 second tween and the 0.2 second
    // delay.
    Frames(40);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FALSE(scaledDone);
    EXPECT_FLOAT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(unscaledDone);
    EXPECT_FALSE(late.IsActive());  // switched to unscaled after it was started
    world.GetTime().SetTimeScale(1.0f);
    // The scaled clock stood still, so the tween has its whole 0.5 seconds left: 30 frames, and
    // one to spare for rounding.
    Frames(31);
    EXPECT_TRUE(scaledDone);
}

TEST_F(TweenCases, ACollectionGathersWhatWasStartedBetweenItsCalls) {
    int calls = 0;
    Tween::BeginTweenCaseCollection();
    Tween::DelayedCall(0.1f, [&] { ++calls; });
    Tween::DoFloat(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] { ++calls; });
    Tween::DelayedCall(0.0f, [] {});  // ran at once: nothing to gather
    TweenCaseCollection collection = Tween::EndTweenCaseCollection();
    Tween::DelayedCall(0.1f, [&] { calls += 100; });  // started after the end call

    ASSERT_EQ(collection.size(), 2u);
    // The result tells whether anything was killed, so repeating the call on the same collection
    // gives false.
    EXPECT_TRUE(TweenExtensions::KillActive(collection));
    EXPECT_FALSE(TweenExtensions::KillActive(collection));
    Frames(10);
    // The gathered tweens would have added 1 each, so exactly 100 means that they stayed dead and
    // that the call started after the collection ran.
    EXPECT_EQ(calls, 100);

    LogCapture capture;
    EXPECT_TRUE(Tween::EndTweenCaseCollection().empty());
    EXPECT_TRUE(capture.ContainsSubstring("without BeginTweenCaseCollection"));
}

TEST_F(TweenCases, AnOldCaseNeverReachesTheTweenThatReusedItsSlot) {
    TweenCase first = Tween::DelayedCall(1.0f, [] {});
    first.Kill();
    int calls = 0;
    // Started right after the kill so that it can take over the freed slot. The old handle must be
    // told apart even then, or the calls below would kill, finish or pause the wrong tween.
    TweenCase second = Tween::DelayedCall(0.1f, [&] { ++calls; });
    first.Kill();
    first.Complete();
    first.Pause();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first == second);
    Frames(10);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenCases, CasesStartedDuringATickStartOnTheNextOne) {
    std::vector<std::string> order;
    Tween::NextFrame([&] {
        order.push_back("a");
        // Started inside the tick: must not run within it, even with no delay at all.
        Tween::NextFrame([&] { order.push_back("c"); });
        Tween::DoFloat(0.0f, 1.0f, 0.0f, [&](float) { order.push_back("d"); });
    });
    Tween::NextFrame([&] { order.push_back("b"); });
    Frames(1);
    // The first frame runs just the two cases that existed before it; the two that "a" started
    // wait for the second.
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(TweenCases, ATickFromInsideItsOwnTickIsAProgrammingErrorAndIsSkipped) {
    AssertCapture asserts;
    int nested = 0;
    Tween::NextFrame([&] {
        // Started before the nested tick, so if that tick did run its list, the counter would
        // already be 1 after the first frame.
        Tween::NextFrame([&] { ++nested; });
        engine.Tick(UpdateMethod::Update, kFrame, kFrame);
    });
    Frames(1);
    EXPECT_TRUE(asserts.ContainsMessage("ticked from inside its own tick"));
    EXPECT_EQ(nested, 0);  // the nested tick ran nothing
    Frames(1);
    EXPECT_EQ(nested, 1);
}

TEST_F(TweenCases, KillingFromCallbacksDuringATickIsSafe) {
    std::vector<std::string> order;
    // Both handles are declared ahead of the tweens so that callbacks can capture them by
    // reference. They are filled in before the first frame, which is when the callbacks first run.
    TweenCase later;
    TweenCase self;
    Tween::DoFloat(0.0f, 1.0f, 1.0f, [&](float) {
        order.push_back("killer");
        later.Kill();  // behind it in the list
    });
    // The capture is too big for the function's small storage: if the kill freed the running
    // callback, reading it afterwards is a use after free.
    self = Tween::DoFloat(0.0f, 1.0f, 1.0f, [&, tag = std::string("self, with a name too long to store inline")](float) {
        self.Kill();  // kills itself from its own callback
        order.push_back(tag.substr(0, 4));
        Tween::DelayedCall(0.5f, [] {});  // and may reuse its slot later
    });
    later = Tween::DoFloat(0.0f, 1.0f, 1.0f, [&](float) { order.push_back("later"); });
    Frames(3);
    // In frame one "killer" removes "later" before its turn, then "self" runs to the end of its
    // callback although it has killed itself. Frames two and three have "killer" alone.
    EXPECT_EQ(order, (std::vector<std::string>{"killer", "self", "killer", "killer"}));
    EXPECT_FALSE(self.IsActive());
}

TEST_F(TweenCases, PauseHoldsTheClockResumeGoesOn) {
    float value = 0.0f;
    TweenCase c = Tween::DoFloat(0.0f, 1.0f, 1.0f, [&](float v) { value = v; });
    Frames(30);
    c.Pause();
    Frames(60);
    // The 60 paused frames would have been enough to finish the tween, yet the value is still
    // where the first 30 left it.
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_TRUE(c.IsActive());
    EXPECT_TRUE(c.IsPaused());
    c.Resume();
    // Exactly the remaining half second: paused time is neither counted nor caught up.
    Frames(30);
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_FALSE(c.IsActive());
}

TEST_F(TweenCases, TimeReachedCallbacksFireOncePerPointBeforeCompletion) {
    std::vector<std::string> events;
    TweenCase c = Tween::DoFloat(0.0f, 1.0f, 1.0f, [](float) {});
    // The world is fresh, so the midpoint of a one-second tween falls in frame 30 of its count.
    c.OnTimeReached(0.5f, [&] { events.push_back("half at " + std::to_string(world.GetTime().FrameCount())); })
        .OnTimeReached(2.0f, [&] { events.push_back("end"); })  // clamped to the end
        .OnComplete([&] { events.push_back("complete"); });
    Frames(29);
    EXPECT_TRUE(events.empty());
    Frames(40);
    EXPECT_EQ(events, (std::vector<std::string>{"half at 30", "end", "complete"}));

    bool fired = false;
    TweenCase killed = Tween::DoFloat(0.0f, 1.0f, 1.0f, [](float) {});
    killed.OnTimeReached(0.9f, [&] { fired = true; });
    // The kill comes at frame 10, well before the 0.9 point at frame 54, and the frames after it
    // run past that point.
    Frames(10);
    killed.Kill();
    Frames(60);
    EXPECT_FALSE(fired);
}

TEST_F(TweenCases, UpdateMethodCanChangeAfterTheStart) {
    std::vector<std::string> order;
    // Marks when the components' own LateUpdate runs, to place the tween against it. The pointer
    // must be set before the first frame, because LateUpdate uses it without a check.
    struct Marker : Component {
        std::vector<std::string>* order = nullptr;
        void LateUpdate() override { order->push_back("late update"); }
    };
    world.CreateObject("M").AddComponent<Marker>().order = &order;
    // Switches the tick after the case has started but before a frame runs. On the Update tick,
    // "tween" would come ahead of "late update".
    Tween::NextFrame([&] { order.push_back("tween"); }).SetUpdateMethod(UpdateMethod::LateUpdate);
    Frames(1);
    // The after-frame list runs after the components' LateUpdate.
    EXPECT_EQ(order, (std::vector<std::string>{"late update", "tween"}));
    EXPECT_EQ(engine.ActiveCount(), 0u);
}

TEST_F(TweenCases, EasingsAndCurvesShapeTheValue) {
    Testing::TestEngine owner;  // custom easings are registered with the current engine
    TweenInitModule{}.Init();
    float eased = 0.0f;
    float custom = 0.0f;
    float curve = 0.0f;
    Tween::DoFloat(0.0f, 1.0f, 1.0f, [&](float v) { eased = v; }).SetEasing(Ease::QuadIn);
    Tween::DoFloat(0.0f, 1.0f, 1.0f, [&](float v) { custom = v; })
        .SetCustomEasing(Ease::GetCustomEasingFunction(TweenInitModule::kReversableBounce));
    // The keys rise in a straight line to 1 at the middle and then stay flat, so time 0.25 reads
    // 0.5.
    Tween::DoFloat(0.0f, 1.0f, 1.0f, [&](float v) { curve = v; })
        .SetCurveEasing(AnimationCurve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}}, CurveInterpolation::Linear));
    Frames(15);
    // At a quarter of the time QuadIn gives 0.25 squared, which is 0.0625.
    EXPECT_NEAR(eased, 0.0625f, 1e-4f);
    EXPECT_NEAR(custom, 0.75f, 1e-4f);
    EXPECT_NEAR(curve, 0.5f, 1e-4f);
    Frames(45);
    EXPECT_FLOAT_EQ(eased, 1.0f);
    EXPECT_NEAR(custom, 0.0f, 1e-6f);  // out and back
    EXPECT_FLOAT_EQ(curve, 1.0f);

    LogCapture capture;
    // An empty curve and a null function cannot shape a value; both must be reported through the
    // log and not crash the call.
    TweenCase c = Tween::DoFloat(0.0f, 1.0f, 1.0f, [](float) {}).SetCurveEasing(AnimationCurve());
    c.SetCustomEasing(nullptr);
    EXPECT_TRUE(capture.ContainsSubstring("Easing curve has no keys"));
    EXPECT_TRUE(capture.Contains("[Tween]: Custom easing is missing!"));
}

TEST_F(TweenCases, TheFrameListGrowsAndSaysSo) {
    LogCapture capture;
    engine.Init(2, 1, 1, true);
    // The list starts with room for 2, so the third call doubles it to 4 and the fifth to 8. No
    // frame runs in this test, so the calls stay alive and go on taking up room.
    for (int i = 0; i < 3; ++i) Tween::DelayedCall(1.0f, [] {});
    EXPECT_TRUE(capture.Contains("[Tween]: The amount of the tweens (update) was adjusted. Current size - 4"));
    EXPECT_EQ(engine.GetListSize(UpdateMethod::Update), 4);
    for (int i = 0; i < 2; ++i) Tween::DelayedCall(1.0f, [] {});
    EXPECT_TRUE(capture.Contains("[Tween]: The amount of the tweens (update) was adjusted. Current size - 8"));
    EXPECT_EQ(capture.Entries().size(), 2u);

    // The other lists grow silently; so does every list with system logs off.
    for (int i = 0; i < 3; ++i) Tween::DelayedCall(1.0f, [] {}, false, UpdateMethod::FixedUpdate);
    // From 1, three calls need two doublings, to 2 and then to 4.
    EXPECT_EQ(engine.GetListSize(UpdateMethod::FixedUpdate), 4);
    engine.Init(1, 1, 1, false);
    EXPECT_EQ(engine.GetListSize(UpdateMethod::Update), 5);  // never below what already runs
    for (int i = 0; i < 6; ++i) Tween::DelayedCall(1.0f, [] {});
    // Six more make 11 running: the size of 5 doubles to 10 and then to 20.
    EXPECT_EQ(engine.GetListSize(UpdateMethod::Update), 20);
    EXPECT_EQ(capture.Entries().size(), 2u);
}

// Does without the fixture because the engine has to die in the middle of the test while the
// handle lives on.
TEST(TweenEngines, CasesOfAnEngineThatIsGoneAreInert) {
    TweenCase orphan;
    {
        TweenEngine engine;
        EXPECT_EQ(TweenEngine::Current(), &engine);
        orphan = Tween::DelayedCall(1.0f, [] {});
        EXPECT_TRUE(orphan.IsActive());
    }
    // The engine went out of scope with its tween still pending, so the handle must notice that
    // its engine is gone before it does anything.
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill();
    orphan.OnComplete([] {}).Complete();
    EXPECT_FALSE(TweenExtensions::KillActive(orphan));
}

}  // namespace
}  // namespace Lumora
