/*
 * Drives the movement modes directly, without a manager or a world: a test sets the road width or
 * the position, feeds in drags or time, and reads the position back. Drags change x within half
 * the road width to either side, and Update changes z in the classic mode only.
 */
#include "game/movement/MovementMode.h"

#include <gtest/gtest.h>

#include <vector>

namespace Lumora {
namespace {

// Also given to the sideways mode below, whose forward speed of 10 it must ignore: standing still
// comes from the class, not from the record.
const MovementModeData kClassic(MovementModeType::Classic, {true, 10.0f}, {false, 3.0f});

TEST(RoadMovementMode, DragsMoveTheSideShiftOneToOneAndStopAtTheRoadEdges) {
    struct Case {
        const char* name;
        float roadWidth;
        std::vector<float> drags;
        float x;
    } cases[] = {
        {"inside the road", 6.0f, {0.5f, -1.25f}, -0.75f},
        {"past the right edge stops on it", 6.0f, {2.0f, 2.0f}, 3.0f},
        {"past the left edge stops on it", 6.0f, {-10.0f}, -3.0f},
        // Nothing past the edge is kept, so the drag back counts in full.
        {"a drag back from the edge moves inward at once", 6.0f, {10.0f, -0.5f}, 2.5f},
        {"and from the left edge too", 6.0f, {-10.0f, 1.0f}, -2.0f},
        {"a road of width 0 pins the centre line", 0.0f, {0.3f, -7.0f, 2.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClassicMovementMode mode(kClassic);
        mode.SetRoadWidth(c.roadWidth);
        // The limit applies after each drag and not to their sum: on a road 6 wide, 10 stops at 3
        // and -0.5 then gives 2.5, where the sum of 9.5 would still end at 3.
        for (float drag : c.drags) mode.ProcessPointerInput({drag, 0.0f});
        EXPECT_FLOAT_EQ(mode.Position().x, c.x);
    }
}

TEST(RoadMovementMode, ADragChangesOnlyTheSideShift) {
    SidewaysMovementMode mode(kClassic);
    mode.SetRoadWidth(4.0f);
    mode.SetPosition({0.0f, 1.5f, 12.0f});
    mode.ProcessPointerInput({0.5f, 0.9f});  // the vertical part of a drag is ignored
    EXPECT_EQ(mode.Position(), Vec3(0.5f, 1.5f, 12.0f));
}

TEST(MovementModes, ClassicRunsForwardWhateverItsFlagAndSidewaysStays) {
    const MovementModeData speedWithoutFlag(MovementModeType::Classic, {false, 4.0f}, {});
    ClassicMovementMode classic(speedWithoutFlag);
    classic.SetPosition({1.0f, 0.0f, 5.0f});
    classic.Update(0.5f);
    // 5 + 4 * 0.5 = 7, although the record's flag is off.
    EXPECT_EQ(classic.Position(), Vec3(1.0f, 0.0f, 7.0f));

    SidewaysMovementMode sideways(kClassic);
    sideways.SetPosition({1.0f, 0.0f, 5.0f});
    sideways.Update(0.5f);
    EXPECT_EQ(sideways.Position(), Vec3(1.0f, 0.0f, 5.0f));
    sideways.Reset();
    EXPECT_EQ(sideways.Position(), Vec3());
}

}  // namespace
}  // namespace Lumora
