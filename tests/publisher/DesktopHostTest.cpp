#include "PublisherFixture.h"

#include "platform/host/DesktopHostBridge.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"
#include "publisher/ADSS.h"
#include "publisher/DesktopAdOverlay.h"

#include <string>
#include <vector>

namespace Lumora {
namespace {

using Testing::PublisherFixture;

// The desktop stand-in host with the overlay the bridge puts up for it, played frame by frame.
class DesktopHostTest : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        DesktopHostSettings settings;
        settings.rewardDelaySeconds = 1.0f;
        settings.advertisementSeconds = 0.5f;
        Start(std::make_unique<DesktopHostBridge>(settings));
        MakeButton("Play");
        ADSS::Ins(GetWorld());
        overlay = GetWorld().FindObject("DesktopAdOverlay")->GetComponent<DesktopAdOverlay>();
    }

    DesktopAdOverlay* overlay = nullptr;
};

TEST_F(DesktopHostTest, AWatchedVideoShowsTheLabelledOverlayThenPaysOnce) {
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_TRUE(ClickObject(GetWorld(), "Canvas/Play"));

    int rewards = 0;
    ADSS& bridge = ADSS::Ins(GetWorld());
    bridge.rewardCallback = [&] { ++rewards; };
    bridge.ShowAD_JL();
    Frames(1);
    EXPECT_TRUE(overlay->IsShowing());
    EXPECT_EQ(overlay->GetTitle()->GetText(), "广告 · Advertisement");
    EXPECT_EQ(overlay->GetDetail()->GetText().rfind("Reward video · ", 0), 0u) << overlay->GetDetail()->GetText();
    {
        // Above every canvas of the game: the game cannot be pressed while it plays.
        LogCapture capture;
        EXPECT_FALSE(ClickObject(GetWorld(), "Canvas/Play"));
        EXPECT_TRUE(capture.ContainsSubstring("DesktopAdOverlay/Backdrop"));
    }
    Frames(50);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(overlay->IsShowing());

    Frames(12);  // past one second of unscaled time: reported, delivered, the overlay gone
    EXPECT_EQ(rewards, 1);
    EXPECT_FALSE(overlay->IsShowing());
    Frames(120);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(ClickObject(GetWorld(), "Canvas/Play"));
}

TEST_F(DesktopHostTest, AnAdvertisementShowsForItsTimeAndPaysNothing) {
    int rewards = 0;
    ADSS& bridge = ADSS::Ins(GetWorld());
    bridge.rewardCallback = [&] { ++rewards; };
    GetWorld().GetTime().SetTimeScale(0.0f);  // a paused game still sees it through
    bridge.ShowCustomAd();
    Frames(1);
    EXPECT_TRUE(overlay->IsShowing());
    EXPECT_EQ(overlay->GetDetail()->GetText().rfind("ShowAD_YS · ", 0), 0u) << overlay->GetDetail()->GetText();
    Frames(40);
    EXPECT_FALSE(overlay->IsShowing());
    EXPECT_EQ(rewards, 0);
}

// As on a phone, the advertisement takes the screen and the game's focus: focus loss comes at the
// end of the frame that asked, before the overlay is up; while it is up no time passes for the
// game, scaled or not; focus comes back once it is down, and the reward's report after that.
TEST_F(DesktopHostTest, AShowTakesTheGamesFocusAndStopsItsClockUntilItEnds) {
    std::vector<std::string> events;
    engine->AddFocusListener([&](bool hasFocus) {
        events.push_back(std::string(hasFocus ? "focus" : "blur") + (overlay->IsShowing() ? " over" : ""));
    });
    ADSS& bridge = ADSS::Ins(GetWorld());
    bridge.rewardCallback = [&] { events.push_back(engine->HasFocus() ? "reward in focus" : "reward without focus"); };
    Frames(1);
    const Time& time = GetWorld().GetTime();

    bridge.ShowAD_JL();  // 1 s
    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"blur"}));
    EXPECT_FALSE(engine->HasFocus());
    EXPECT_TRUE(overlay->IsShowing());
    const double scaled = time.CurrentTime();
    const double unscaled = time.UnscaledTime();
    Frames(30);
    EXPECT_TRUE(overlay->IsShowing());
    EXPECT_EQ(time.CurrentTime(), scaled);
    EXPECT_EQ(time.UnscaledTime(), unscaled);

    Frames(31);
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "focus", "reward in focus"}));
    EXPECT_TRUE(engine->HasFocus());
    EXPECT_FALSE(overlay->IsShowing());
    Frames(1);
    EXPECT_GT(time.CurrentTime(), scaled);
}

TEST_F(DesktopHostTest, ABridgePlacedUnderAnotherNameStillGetsTheReport) {
    Start(std::make_unique<DesktopHostBridge>());
    GameObject& placed = GetWorld().CreateObject("广告桥");
    ADSS& bridge = placed.AddComponent<ADSS>();
    int rewards = 0;
    bridge.rewardCallback = [&] { ++rewards; };
    bridge.ShowRewardVideoAd();
    Frames(100);  // the default 1.5 s
    EXPECT_EQ(rewards, 1);
    EXPECT_NE(GetWorld().FindObject("DesktopAdOverlay"), nullptr);
}

}  // namespace
}  // namespace Lumora
