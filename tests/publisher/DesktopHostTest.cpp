#include "PublisherFixture.h"

#include "platform/host/DesktopHostBridge.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"
#include "publisher/ADSS.h"
#include "publisher/DesktopAdOverlay.h"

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
