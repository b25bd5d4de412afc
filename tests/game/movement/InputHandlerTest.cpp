/*
 * Checks how a touch becomes squad movement: the input handler turns a pointer move into a
 * fraction of the screen times its sensitivity, and the manager's mode adds that to its side
 * shift. The first two tests look at the handler alone, the last two at the manager's position
 * behind it. Each pointer event is followed by a one-frame step, by hand or inside Drag, before a
 * result is read.
 */
#include "MovementTestWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace Lumora::Testing {
namespace {

TEST(InputHandler, DragsArePublishedAsScreenFractionsTimesTheSensitivity) {
    struct Case {
        const char* name;
        Vec2 screen;
        float sensitivity;
        Vec2 move;  // pixels, in one drag event
        Vec2 published;
    } cases[] = {
        {"a tenth of a 1080-pixel width", {1080, 1920}, 1.0f, {108, 0}, {0.1f, 0.0f}},
        {"the same share of a 2160-pixel width", {2160, 3840}, 1.0f, {216, 0}, {0.1f, 0.0f}},
        {"x over the width, y over the height", {1080, 1920}, 2.0f, {-54, 192}, {-0.1f, 0.2f}},
        {"a purely vertical drag has no side part", {720, 1280}, 1.0f, {0, -320}, {0.0f, -0.25f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovementTestWorld w(c.screen);
        w.input->SetDragSensitivity(c.sensitivity);
        std::vector<Vec2> published;
        w.input->OnPointerDragged.AddListener([&](Vec2 v) { published.push_back(v); });
        // Starting at the centre keeps the moves on the screen: on 1080 by 1920, a move of (-54,
        // 192) goes from (540, 960) to (486, 1152).
        const Vec2 from = c.screen * 0.5f;
        w.Drag(from, {from + c.move});
        // One move gives exactly one event, so the press and the release publish nothing. The
        // assert also guards the indexing below.
        ASSERT_EQ(published.size(), 1u);
        // For the third case, -54 / 1080 * 2 is -0.1 across and 192 / 1920 * 2 is 0.2 down.
        EXPECT_FLOAT_EQ(published[0].x, c.published.x);
        EXPECT_FLOAT_EQ(published[0].y, c.published.y);
    }
}

TEST(InputHandler, PressAndReleaseSwitchThePointerStateForAnyPointer) {
    MovementTestWorld w;
    w.input->OnPointerDragged.Clear();  // no subscriber: the drag is still taken in
    w.ui.PointerDown(0, {300, 900});
    w.Frames(1);
    EXPECT_TRUE(w.input->IsPointerDown());
    EXPECT_EQ(w.input->GetPointerPosition(), Vec2(300, 900));
    w.ui.PointerMove(0, {408, 900});
    w.Frames(1);
    // The move from 300 to 408 is 108 of 1080 pixels, a tenth, with the sensitivity left at its
    // default.
    EXPECT_FLOAT_EQ(w.input->DragDirection().x, 0.1f);

    // Pointers are not told apart: a second finger's release ends the "down" state of both.
    w.ui.PointerDown(1, {700, 500});
    w.Frames(1);
    w.ui.PointerUp(1, {700, 500});
    w.Frames(1);
    EXPECT_FALSE(w.input->IsPointerDown());
    w.ui.PointerMove(0, {300, 900});  // the first finger's drag still counts
    w.Frames(1);
    // Measured from 408, the first finger's own last place, and not from the second finger's 700:
    // 300 - 408 is -108 pixels.
    EXPECT_FLOAT_EQ(w.input->DragDirection().x, -0.1f);
    w.ui.PointerUp(0, {300, 900});
    w.Frames(1);
    EXPECT_FLOAT_EQ(w.input->DragDirection().x, -0.1f);  // kept after the release
}

TEST(InputHandler, ADragAcrossTheWholeScreenMovesTheSquadByTheSensitivityOnAnyScreen) {
    for (Vec2 screen : {Vec2{1080, 1920}, Vec2{2160, 3840}, Vec2{720, 1280}, Vec2{1536, 2048}}) {
        SCOPED_TRACE(screen.x);
        MovementTestWorld w(screen);
        w.input->SetDragSensitivity(2.0f);
        w.manager->Init(MovementModeType::Sideways, 10.0f);
        w.manager->SetInitialPosition(5.0f);
        std::vector<Vec2> path;
        // Each quarter of the width adds 0.25 * 2 = 0.5, so four moves reach 2.0, well inside the
        // edge at 5 of a road 10 wide.
        for (int i = 1; i <= 4; ++i) path.push_back({screen.x * 0.25f * static_cast<float>(i), 600});
        w.Drag({0, 600}, path);
        EXPECT_FLOAT_EQ(w.manager->GetPosition().x, 2.0f);
        EXPECT_FLOAT_EQ(w.player->GetTransform().GetPosition().x, 2.0f);
    }
}

TEST(InputHandler, ALevelLoadedAgainWithoutANewSceneKeepsTheDragScale) {
    MovementTestWorld w;
    w.manager->Init(MovementModeType::Classic, 6.0f);
    w.manager->SetInitialPosition(5.0f);
    w.Drag({540, 900}, {{648, 900}});
    ASSERT_FLOAT_EQ(w.manager->GetPosition().x, 0.1f);

    // Back to the menu and into a level again: unload, load, start.
    w.manager->ResetMovement();
    w.manager->Init(MovementModeType::Classic, 6.0f);
    w.manager->ResetMovement();
    w.manager->SetInitialPosition(5.0f);
    w.Drag({540, 900}, {{648, 900}});
    EXPECT_FLOAT_EQ(w.manager->GetPosition().x, 0.1f);
    // Initialising again must not subscribe again: a second listener would count each drag twice
    // and move the squad by 0.2.
    EXPECT_EQ(w.input->OnPointerDragged.Count(), 1u);
}

}  // namespace
}  // namespace Lumora::Testing
