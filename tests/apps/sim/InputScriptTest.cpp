/*
 * Checks how a text script of timed pointer events becomes input on numbered frames. Parsing
 * yields the event list or one message naming the file and line; each event's time is then mapped
 * to a frame, and injecting that frame hands its events to the UI. The later tests drive a real
 * world, injecting before every step and reading the pointer back afterwards, with frames visited
 * in rising order from 0.
 */
#include "InputScript.h"

#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The expected frame is the time over the frame length, rounded up: 0.501 s is 30.06 frames, so
// frame 31, and 0.016 s is 0.96 frames, so frame 1.
TEST(InputScript, EventsBelongToTheFirstFrameThatBeginsAtOrAfterTheirTime) {
    struct Case {
        double seconds;
        uint64_t frame;
    } cases[] = {
        {0.0, 0},
        {0.5, 30},     // a whole number of frames stays on that frame despite rounding
        {0.501, 31},
        {1.0 / 60.0, 1},
        {0.016, 1},
        {10.0, 600},
        {1e300, UINT64_MAX},  // never: not a frame the cast happens to give
        {1e6, 60000000},
    };
    for (const Case& c : cases) EXPECT_EQ(InputScript::FrameOf(c.seconds, kFrame), c.frame) << c.seconds;
}

// The good script mixes in a comment line, an empty line, a trailing comment and a leading space,
// and none of them may add an event or spoil one. Only the release names a pointer, the optional
// fifth field.
TEST(InputScript, ParsesEventsAndSaysWhereALineIsWrong) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(
        "# a drag to the right\n\n0.5 press 540 600\n0.5 drag 640.5 600  # same frame\n 1 release 640.5 600 3\n", "drags.txt",
        error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->Events().size(), 3u);
    EXPECT_EQ(script->Events()[1].kind, ScriptedPointerEvent::Kind::Drag);
    EXPECT_EQ(script->Events()[1].position, Vec2(640.5f, 600.0f));
    EXPECT_EQ(script->Events()[2].pointer, 3);

    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"0.1 press 1 2\n0.2 tap 1 2", "drags.txt:2: the kind must be press, drag or release, not \"tap\""},
        {"0.5 press 1 2\n0.4 drag 1 2", "drags.txt:2: times must not go down (0.4 comes after 0.5)"},
        {"-1 press 1 2", "drags.txt:1: the time must be a number of seconds from 0 to 1000000, not \"-1\""},
        {"1e300 press 1 2", "drags.txt:1: the time must be a number of seconds from 0 to 1000000, not \"1e300\""},
        {"0.1 press 1 2\n1000000.5 drag 1 2", "drags.txt:2: the time must be a number of seconds from 0 to 1000000, not \"1000000.5\""},
        {"0.1 press 1", "drags.txt:1: expected \"seconds kind x y [pointer]\", got 3 fields"},
        {"0.1 press left 2", "drags.txt:1: x and y must be numbers of screen pixels"},
        {"0.1 press 1 2 1000", "drags.txt:1: the pointer must be a whole number from 0 to 99, not \"1000\""},
    };
    // Messages are compared whole, so rewording one in the parser means changing it here too.
    for (const Case& c : cases) {
        std::string message;
        EXPECT_FALSE(InputScript::Parse(c.text, "drags.txt", message)) << c.text;
        EXPECT_EQ(message, c.error);
    }
}

TEST(InputScript, EachFrameQueuesItsEventsOnceInFileOrder) {
    std::string error;
    std::optional<InputScript> script =
        InputScript::Parse("0 press 100 100\n0.01 drag 200 100\n0.05 drag 300 100\n0.05 release 300 100\n", "s", error);
    ASSERT_TRUE(script) << error;
    World world;
    UiSystem& ui = world.AddSystem<UiSystem>();
    // At 60 frames a second 0.01 s is 0.6 frames, so frame 1, and 0.05 s is frame 3, which gets
    // both the drag and the release. Frames 2 and 4 have none.
    const size_t perFrame[] = {1, 1, 0, 2, 0};
    for (uint64_t frame = 0; frame < 5; ++frame) {
        EXPECT_EQ(script->InjectFrame(frame, kFrame, ui), perFrame[frame]) << frame;
        world.Step(static_cast<float>(kFrame));
        // Looked at mid-run, because the later drag to 300 overwrites this position.
        if (frame == 1) {
            EXPECT_EQ(ui.GetPointer(0).position, Vec2(200, 100));
        }
    }
    EXPECT_FALSE(ui.GetPointer(0).held);
    EXPECT_EQ(ui.GetPointer(0).position, Vec2(300, 100));
    EXPECT_EQ(script->Remaining(), 0u);
}

// The times fall on frames 0, 2, 3 and 4 (0.02 s is 1.2 frames). The 1e300 values are also beyond
// what a float can hold, so they must be limited before any narrowing.
TEST(InputScript, PositionsOffTheScreenArriveAtItsEdge) {
    std::string error;
    std::optional<InputScript> script = InputScript::Parse(
        "0 press 540 960\n0.02 drag 1e300 -1e300\n0.04 drag -1e300 1e300\n0.06 drag -5 2000\n", "s", error);
    ASSERT_TRUE(script) << error;
    World world;
    UiSystem& ui = world.AddSystem<UiSystem>();
    const Vec2 size = ui.GetScreen().size;
    struct Case {
        uint64_t frame;
        Vec2 position;
    } cases[] = {
        {0, {540.0f, 960.0f}},
        {2, {size.x, 0.0f}},
        {3, {0.0f, size.y}},
        {4, {0.0f, size.y}},
    };
    // Kept outside the case loop so each frame is injected and stepped once; frame 1, which has no
    // case, is still run on the way to frame 2.
    uint64_t frame = 0;
    for (const Case& c : cases) {
        for (; frame <= c.frame; ++frame) {
            script->InjectFrame(frame, kFrame, ui);
            world.Step(static_cast<float>(kFrame));
        }
        EXPECT_EQ(ui.GetPointer(0).position, c.position) << c.frame;
    }
}

}  // namespace
}  // namespace Lumora
