/*
 * Presses the reward screens' buttons by object path on three screen shapes, with a new launch for
 * each shape. The presses form one path in which a later step relies on what an earlier one
 * opened, paid out or closed, so their order matters. The day counter ties the launch's clock to
 * the sign-in day that is pressed.
 */
#include "PublisherSceneFixture.h"

#include "game/flow/GameController.h"
#include "platform/render/Camera.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

#include <string>

namespace Lumora {
namespace {

class RewardScreensOnScreensTest : public Testing::PublisherSceneFixture {
protected:
    // The camera aspect is static and outlives the engine, so it goes back to its default for the
    // tests that follow.
    void TearDown() override {
        PublisherSceneFixture::TearDown();
        Camera::SetScreenAspect(Camera::kDefaultScreenAspect);
    }
};

// The menu's two buttons and every control of both screens can be pressed (on screen, not
// covered) on a portrait phone, a tall phone with a notch and a landscape desktop window.
TEST_F(RewardScreensOnScreensTest, EveryControlCanBePressedOnPhonesAndInALandscapeWindow) {
    struct Case {
        const char* screen;
        // Full size first, then a rectangle that equals it except on the tall phone, where the
        // notch makes it smaller.
        Screen size;
    } cases[] = {
        {"portrait phone", {{1080, 1920}, {0, 0, 1080, 1920}}},
        {"tall phone with a notch", {{1080, 2400}, {0, 60, 1080, 2240}}},
        {"landscape window", {{1920, 1080}, {0, 0, 1920, 1080}}},
    };
    int day = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ++day;  // one launch a day, each with its claim
        Launch(CivilTime{2024, 3, 3 + day, 10, 0, 0});
        ASSERT_TRUE(engine->GetUi().SetScreen(c.size));
        // UI screen and camera aspect are both set before the reload, so the scene starts with
        // this shape.
        Camera::SetScreenAspect(c.size.Aspect());
        GameController::Instance()->Reload();
        Frames(2);
        HostRewardsVideos();

        EXPECT_TRUE(Click(kWheelButton));
        EXPECT_TRUE(Click("Lucky Wheel/Panel/Wheel/抽奖按钮"));
        for (int chest = 1; chest <= 5; ++chest) {
            EXPECT_TRUE(Click("Lucky Wheel/Panel/Chests/Row/Chest " + std::to_string(chest)));
        }
        EXPECT_TRUE(Click("Lucky Wheel/Panel/Chests/Video"));
        EXPECT_TRUE(Click("Lucky Wheel/Panel/Close"));

        EXPECT_TRUE(Click(kSignInButton));
        EXPECT_TRUE(Click("AdMore/签到/主签到/Day " + std::to_string(day) + "/guang"));
        EXPECT_TRUE(Click("AdMore/签到/领取/单倍领取"));
        EXPECT_TRUE(Click("AdMore/签到/签到成功/Close"));
        EXPECT_TRUE(Click("AdMore/签到/Card/Close"));
        EXPECT_TRUE(Click("AdMore/主页/金币/金币激励"));
        EXPECT_TRUE(Click("AdMore/主页/体力/体力激励"));
        EXPECT_TRUE(Click("AdMore/主页/抽奖按钮"));
        EXPECT_TRUE(Click("AdMore/抽奖/主抽奖/领取"));
        // The draw pressed above needs time to finish before its claim panel can be pressed.
        Seconds(12.0f);
        EXPECT_TRUE(Click("AdMore/抽奖/领取/双倍领取"));
        EXPECT_TRUE(Click("AdMore/抽奖/领取成功/Close"));
        EXPECT_TRUE(Click("AdMore/抽奖/主抽奖/关闭"));
        EXPECT_TRUE(Click("AdMore/主页/体力按钮"));
        EXPECT_TRUE(Click("AdMore/体力/Card/视频体力"));
        EXPECT_TRUE(Click("AdMore/体力/Card/金币体力"));
        EXPECT_TRUE(Click("AdMore/体力/获得体力/Close"));
        // With no coins left, the next purchase opens the 金币不足 panel, whose two buttons are
        // pressed after it.
        engine->GetStoredSettings().SetInt("Coin", 0);
        EXPECT_TRUE(Click("AdMore/体力/Card/金币体力"));
        EXPECT_TRUE(Click("AdMore/金币不足/金币激励"));
        EXPECT_TRUE(Click("AdMore/金币不足/Close"));
        EXPECT_TRUE(Click("AdMore/体力/Card/Header/Home"));
        // Only asks whether the button can be pressed: no reward panel may still cover the menu.
        EXPECT_TRUE(CanClickObject(GetWorld(), "Game UI/Main Menu/Play Button"));
    }
}

}  // namespace
}  // namespace Lumora
