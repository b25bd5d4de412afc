/*
 * Walks through the menu, a run, the fail and complete pages, the store and the settings at three
 * screen sizes, clicking the controls on the way. The steps depend on each other, because each
 * click must leave the game where the next control can be reached. Settle or a longer wait gives
 * pages time to move in before they are clicked.
 */
#include "PagesFixture.h"

#include "core/ui/UIController.h"
#include "game/flow/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "ui/PauseManager.h"

#include <string>

namespace Lumora {
namespace {

class LayoutTest : public Testing::PagesFixture {
protected:
    void TearDown() override {
        PagesFixture::TearDown();
        // The aspect is static and outlives the engine, so without this reset the last screen's
        // shape would carry over into later tests.
        Camera::SetScreenAspect(Camera::kDefaultScreenAspect);
    }
};

// Every control of a run can be pressed (on screen, not covered) on a portrait phone, a tall
// phone with a notch and a landscape desktop window. The scene is built for the screen, as the
// programs build it once the window is there.
TEST_F(LayoutTest, EveryControlOfARunCanBePressedOnPhonesAndInALandscapeWindow) {
    struct Case {
        const char* screen;
        Screen size;
    } cases[] = {
        {"portrait phone", {{1080, 1920}, {0, 0, 1080, 1920}}},
        {"tall phone with a notch", {{1080, 2400}, {0, 60, 1080, 2240}}},
        {"landscape window", {{1920, 1080}, {0, 0, 1920, 1080}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Launch();
        ASSERT_TRUE(engine->GetUi().SetScreen(c.size));
        Camera::SetScreenAspect(c.size.Aspect());
        // Launch has already built the scene for the default screen, so it is built again now that
        // the size and the camera aspect are set.
        GameController::Instance()->Reload();
        Frames(2);

        EXPECT_TRUE(Click(kPlay));
        Settle();
        EXPECT_TRUE(Click(kPause));
        EXPECT_TRUE(Click(kResume));
        // The run is ended by a direct call instead of by playing on until it is lost.
        GameController::OnGameFail();
        Seconds(2.0f);
        // Pressed before No Thanks, and must leave the page up, as No Thanks is clicked right
        // after it. Multiply and its No Thanks follow the same order.
        EXPECT_TRUE(Click(kContinue));
        EXPECT_TRUE(Click(kGameOverNoThanks));
        Settle();
        EXPECT_TRUE(Click(kPlay));
        Settle();
        GameController::OnLevelComplete();
        Seconds(4.0f);
        EXPECT_TRUE(Click(kMultiply));
        EXPECT_TRUE(Click(kCompleteNoThanks));
        Settle();
        EXPECT_TRUE(Click("Game UI/Main Menu/Safe Area/Store Button"));
        Settle();
        EXPECT_TRUE(Click("Game UI/Store/Safe Area/Offers/Content/Free Coins/Take"));
        EXPECT_TRUE(Click("Game UI/Store/Safe Area/Offers/Content/Video Coins/Watch"));
        EXPECT_TRUE(Click("Game UI/Store/Safe Area/Close Button"));
        Settle();
        EXPECT_TRUE(Click("Game UI/Main Menu/Safe Area/Settings Button"));
        Settle();
        for (const char* control : {"Music", "Sound", "Vibration", "Policies/Privacy", "Policies/Terms", "Website"}) {
            EXPECT_TRUE(Click((std::string("Game UI/Settings/Panel/Content/") + control).c_str())) << control;
        }
        EXPECT_TRUE(Click("Game UI/Settings/Panel/Close Button"));
        Settle();
        EXPECT_TRUE(Click("Game UI/Main Menu/Safe Area/Upgrades/Rows/Upgrade Item Damage/Buy"));
        // Ends this run before the next screen size gets a launch of its own.
        Stop();
    }
}

}  // namespace
}  // namespace Lumora
