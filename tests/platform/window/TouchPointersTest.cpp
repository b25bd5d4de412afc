// Fingers as the UI's pointers, and page positions as framebuffer pixels.
#include "platform/window/TouchPointers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace Lumora {
namespace {

// The steps run in order on one TouchPointers, so each answer depends on the rows above it.
// Inserting or moving a row can change the later answers.
TEST(TouchPointersTest, EachFingerKeepsTheLowestFreePointerFromPressToLift) {
    enum class Op { Begin, Find, End };
    struct Case {
        Op op;
        long touch;   // the browser's identifier
        // Pointer numbers start at 1, and -1 means that the call had no effect or found nothing.
        int pointer;  // the answer
        const char* why;
    };
    const std::vector<Case> cases = {
        {Op::Begin, 7, 1, "the first finger is pointer 1 (0 is the mouse)"},
        {Op::Begin, 3, 2, "a second finger while the first is down"},
        {Op::Begin, 7, -1, "a finger already down does not begin again"},
        {Op::Find, 3, 2, "moves find the finger's pointer"},
        {Op::End, 7, 1, "the first finger lifts"},
        {Op::Find, 7, -1, "a lifted finger is unknown"},
        {Op::Begin, 12, 1, "a new finger takes the freed pointer"},
        {Op::Find, 3, 2, "the second finger kept its pointer throughout"},
        {Op::End, 44, -1, "ending a finger never down changes nothing"},
        {Op::End, 3, 2, "cancel or lift, the pointer is freed"},
        {Op::Begin, 3, 2, "a browser may reuse an identifier once its touch ended"},
    };
    TouchPointers touches;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const int pointer = c.op == Op::Begin ? touches.Begin(c.touch) : c.op == Op::Find ? touches.Find(c.touch) : touches.End(c.touch);
        EXPECT_EQ(pointer, c.pointer);
    }
    // Touch 12 holds pointer 1 and touch 3 holds pointer 2 at the end. The refused second Begin
    // and the End of an unknown touch must not have shifted the count.
    EXPECT_EQ(touches.ActiveCount(), 2);
}

TEST(TouchPointersTest, FingersBeyondTheLimitAreIgnoredUntilOneLifts) {
    TouchPointers touches;
    // Touch 100 + i gets pointer i + 1, so touch 104 holds pointer 5. The lines below rely on
    // kMaxTouches being at least 5.
    for (int i = 0; i < TouchPointers::kMaxTouches; ++i) EXPECT_EQ(touches.Begin(100 + i), i + 1);
    EXPECT_EQ(touches.Begin(500), -1);
    // A refused finger leaves no trace: it is not remembered or queued for a later free pointer.
    EXPECT_EQ(touches.Find(500), -1);
    EXPECT_EQ(touches.End(104), 5);
    // Touch 500 has to begin again to get in, and it takes the one gap, pointer 5, while the
    // others keep theirs.
    EXPECT_EQ(touches.Begin(500), 5);
}

TEST(TouchPointersTest, PagePositionsBecomeFramebufferPixelsFromTheBottomLeft) {
    // A 390 x 844 canvas at a pixel ratio of 2.
    const Vec2 css{390.0f, 844.0f};
    const Vec2 framebuffer{780.0f, 1688.0f};
    // Page y grows downwards and framebuffer y upwards, so the top of the page lands on the full
    // height.
    EXPECT_EQ(PageToFramebuffer({0.0f, 0.0f}, css, framebuffer), (Vec2{0.0f, 1688.0f}));
    EXPECT_EQ(PageToFramebuffer({195.0f, 844.0f}, css, framebuffer), (Vec2{390.0f, 0.0f}));
    // The scale is 1688 / 844 = 2, so y becomes 1688 - 211 * 2 = 1266 and x becomes 100 * 2 = 200.
    EXPECT_EQ(PageToFramebuffer({100.0f, 211.0f}, css, framebuffer), (Vec2{200.0f, 1266.0f}));
    // A canvas not laid out yet has no size: positions keep their scale.
    EXPECT_EQ(PageToFramebuffer({10.0f, 20.0f}, {0.0f, 0.0f}, {100.0f, 100.0f}), (Vec2{10.0f, 80.0f}));
}

// Insets arrive in page units and are scaled before being cut off. With 47 above and 34 below at a
// ratio of 2, y starts at 68 and the height is 1688 - 94 - 68 = 1526.
TEST(TouchPointersTest, SafeAreaInsetsCutTheFramebufferFromEachEdge) {
    const Vec2 css{390.0f, 844.0f};
    const Vec2 framebuffer{780.0f, 1688.0f};
    // Stands for an inset that could not be read. NaN compares false with everything, so a plain
    // negative check would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float left, top, right, bottom;
        Rect expected;
        const char* why;
    };
    // In the last row 200 + 200 exceeds the width of 390, so the cut is dropped altogether rather
    // than giving a negative width.
    const std::vector<Case> cases = {
        {0, 0, 0, 0, {0, 0, 780, 1688}, "no insets: the whole framebuffer"},
        {0, 47, 0, 34, {0, 68, 780, 1526}, "a notch above, a home bar below (y counts from the bottom)"},
        {44, 0, 20, 0, {88, 0, 652, 1688}, "landscape insets at the sides"},
        {-5, nan, 0, 10, {0, 20, 780, 1668}, "negative or unreadable insets count as none"},
        {200, 0, 200, 0, {0, 0, 780, 1688}, "insets that leave nothing: the whole framebuffer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(SafeAreaToFramebuffer(c.left, c.top, c.right, c.bottom, css, framebuffer), c.expected);
    }
}

}  // namespace
}  // namespace Lumora
