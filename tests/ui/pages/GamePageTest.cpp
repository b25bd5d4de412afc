/*
 * Tests what the player sees during a run: the drag hint, the progress bar and the labels on the
 * numerical gates. The page tests launch the game and find their objects by scene path, so
 * renaming an object in the layout breaks them. The hint and bar tests then press Play and step
 * frames, while the gate test looks at the loaded level without starting a run. The arithmetic
 * behind the bar is checked separately as a plain function.
 */
#include "PagesFixture.h"

#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/records/LevelData.h"
#include "game/records/MovementModeType.h"
#include "game/track/NumericalGateBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/DragHint.h"
#include "ui/LevelProgressBar.h"

#include <gtest/gtest.h>

#include <vector>

namespace Lumora {
namespace {

class GamePageTest : public Testing::PagesFixture {
protected:
    static constexpr const char* kHint = "Game UI/Game/Drag Hint";
    static constexpr const char* kHintPanel = "Game UI/Game/Drag Hint/Panel";
    static constexpr const char* kProgress = "Game UI/Game/Safe Area/Progress";

    // Looked up by path on each call instead of being kept, and null if the object or its
    // component is missing.
    DragHint* Hint() { return Find(kHint) ? Find(kHint)->GetComponent<DragHint>() : nullptr; }
    LevelProgressBar* Progress() { return Find(kProgress) ? Find(kProgress)->GetComponent<LevelProgressBar>() : nullptr; }
    void Play() {
        ASSERT_TRUE(Click(kPlay));
        Settle();
        ASSERT_EQ(ShownPages(), "game");
    }
};

TEST_F(GamePageTest, TheDragHintShowsOnAFreshSaveUntilTheFirstSidewaysDrag) {
    Launch();
    Frames(2);
    ASSERT_NE(Hint(), nullptr);
    EXPECT_FALSE(ActiveSelf(kHintPanel));  // not over the menu
    Play();
    EXPECT_TRUE(ActiveSelf(kHintPanel));

    // The hand swings while the hint is up.
    GameObject* hand = Find("Game UI/Game/Drag Hint/Panel/Hand");
    ASSERT_NE(hand, nullptr);
    // Only a change of x is checked, not its direction, since the hand may be at any point of its
    // swing.
    const float before = hand->GetComponent<RectTransform>()->GetAnchoredPosition().x;
    Frames(20);
    EXPECT_NE(hand->GetComponent<RectTransform>()->GetAnchoredPosition().x, before);

    // A press alone is not a drag to steer.
    UiSystem& ui = engine->GetUi();
    ui.PointerDown(0, {300.0f, 500.0f});
    Frames(1);
    EXPECT_TRUE(ActiveSelf(kHintPanel));
    // The move and the release arrive before the next frame, so even a drag that begins and ends
    // within one frame must count. It is 100 units sideways with y unchanged.
    ui.PointerMove(0, {400.0f, 500.0f});
    ui.PointerUp(0, {400.0f, 500.0f});
    Frames(2);
    EXPECT_FALSE(ActiveSelf(kHintPanel));
    EXPECT_TRUE(Hint()->IsDone());
    // Being done is also written to the stored settings, beyond the component's own state.
    EXPECT_EQ(engine->GetStoredSettings().GetInt(DragHint::kDoneSetting), 1);

    // It stays away for the rest of the run and the next levels.
    Frames(120);
    EXPECT_FALSE(ActiveSelf(kHintPanel));
}

// The bar measures the squad's gap to the finish, so it grows both where the squad runs and
// where the track comes to the squad.
TEST_F(GamePageTest, TheProgressBarGrowsInEveryMovementMode) {
    struct Case {
        int level;
        MovementModeType mode;
    } cases[] = {{0, MovementModeType::Classic}, {2, MovementModeType::Sideways}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Launch();
        Frames(1);
        GameController::ChooseLevel(c.level);
        Frames(1);
        // Makes sure the chosen level really uses the mode under test; otherwise both cases could
        // measure the same kind of movement.
        ASSERT_EQ(LevelController::GetLevelData()->GetMovementMode(), c.mode);
        ASSERT_NE(Progress(), nullptr);
        ASSERT_TRUE(Click(kPlay));
        Frames(2);
        const float start = Progress()->GetFraction();
        // Two frames in, the bar must be almost empty. After three more seconds it has to be over
        // 0.05 further on, but not yet in the bonus stretch.
        EXPECT_LT(start, 0.05f);
        Seconds(3.0f);
        const float later = Progress()->GetFraction();
        EXPECT_GT(later, start + 0.05f);
        EXPECT_LE(later, 1.0f);
        EXPECT_FALSE(Progress()->IsInBonusStretch());
        Stop();
    }
}

TEST(LevelProgressBarFraction, TheShareOfTheStretchCovered) {
    struct Case {
        // The share is (z - start) / (end - start), held within 0 to 1: z = 150 on 0 to 100 gives
        // 1. When the end is not beyond the start there is nothing to divide by, and the result is
        // 1 from the end onwards and 0 before it: for 20 to 10, z = 15 gives 1 and z = 5 gives 0.
        float start, end, z, expected;
    } cases[] = {
        {0, 100, 0, 0},     {0, 100, 50, 0.5f}, {0, 100, 100, 1},  {0, 100, 150, 1},
        {10, 110, 0, 0},    {10, 10, 5, 0},     {10, 10, 10, 1},   {20, 10, 15, 1},  {20, 10, 5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(LevelProgressBar::Fraction(c.start, c.end, c.z), c.expected) << c.start << " " << c.end << " " << c.z;
    }
}

TEST_F(GamePageTest, NumericalGatesNameTheStatTheyChange) {
    Launch();
    Frames(2);
    ASSERT_TRUE(LevelController::IsLevelLoaded());
    size_t named = 0;
    std::vector<NumericalGateBehavior*> gates;
    // One vector collects the gates of all roots, so the call has to append to it and not clear
    // it.
    for (GameObject* root : GetWorld().GetRoots()) root->GetComponentsInChildren<NumericalGateBehavior>(gates);
    for (NumericalGateBehavior* gate : gates) {
        GameObject* object = &gate->GetGameObject();
        GameObject* stat = object->FindChild("Visuals/Panel/Stat");
        ASSERT_NE(stat, nullptr);
        // A gate may have its label switched off, and its text then does not matter. The count
        // below keeps the test from passing when no label was looked at.
        if (!stat->IsActiveInHierarchy()) continue;
        EXPECT_FALSE(stat->GetComponent<Text>()->GetText().empty()) << object->GetPath();
        ++named;
    }
    EXPECT_GT(named, 0u);
}

}  // namespace
}  // namespace Lumora
