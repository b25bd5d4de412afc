#include "platform/host/DesktopHostBridge.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora {
namespace {

// Takes out what is waiting and returns it in delivery order. Delivered messages are gone, so a
// second call shows only what was posted since.
std::vector<HostMessage> Deliver(IHostBridge& host) {
    std::vector<HostMessage> received;
    host.DeliverPending([&](const HostMessage& message) { received.push_back(message); });
    return received;
}

// Sixty steps of 1/60 add up to about one second, but float rounding may leave the sum just short.
// Tests that need a duration to be over tick one frame more, such as 61 for one second.
void TickFrames(IHostBridge& host, int frames) {
    for (int i = 0; i < frames; ++i) host.Tick(1.0f / 60.0f);
}

TEST(DesktopHostBridgeTest, RewardVideoIsReportedWatchedAfterItsDelay) {
    LogCapture capture;
    DesktopHostSettings settings;
    settings.rewardDelaySeconds = 1.0f;
    DesktopHostBridge host(settings);

    host.Call("ShowAD_JL");
    EXPECT_TRUE(host.IsShowingRewardVideo());
    host.Call("ShowAD_JL");  // second request while it plays: still one video, one payout
    // 55 frames are about 0.92 s, still inside the one second delay; the ten below bring it to
    // about 1.08 s.
    TickFrames(host, 55);
    EXPECT_TRUE(Deliver(host).empty());

    TickFrames(host, 10);
    EXPECT_FALSE(host.IsShowingRewardVideo());
    EXPECT_EQ(Deliver(host), (std::vector<HostMessage>{{"ADSS", "RVCallBack", ""}}));
    // Two more seconds would bring out a second payout if the repeated request had been queued or
    // had restarted the video.
    TickFrames(host, 120);
    EXPECT_TRUE(Deliver(host).empty());

    EXPECT_TRUE(capture.Contains("[Host]: showing reward video"));
    EXPECT_TRUE(capture.Contains("[Host]: reward video already showing, request ignored"));
    EXPECT_TRUE(capture.Contains("[Host]: reward video watched"));

    // A new request after the first one ended plays again, to the receiver the game registered.
    host.SetRewardReceiver("AdBridge", "OnReward");
    host.Call("ShowAD_JL");
    TickFrames(host, 61);
    EXPECT_EQ(Deliver(host), (std::vector<HostMessage>{{"AdBridge", "OnReward", ""}}));
}

TEST(DesktopHostBridgeTest, SkippedVideoNeverCallsBack) {
    DesktopHostSettings settings;
    settings.rewardWatched = false;
    settings.rewardDelaySeconds = 0.0f;
    DesktopHostBridge host(settings);
    LogCapture capture;
    host.Call("ShowAD_JL");
    // With a delay of zero the show is over early in these ten seconds, so the empty delivery
    // means no report was made, not that one is still due.
    TickFrames(host, 600);
    EXPECT_TRUE(Deliver(host).empty());
    EXPECT_FALSE(host.IsShowingRewardVideo());
    EXPECT_TRUE(capture.Contains("[Host]: reward video skipped"));
}

TEST(DesktopHostBridgeTest, OtherRequestsAreLoggedAndQueriesAnsweredOnlyWhenConfigured) {
    DesktopHostSettings settings;
    // The two maps answer in different ways. A query answer is posted as a message to the object
    // and method named in the call's first two arguments, while a string answer is returned by
    // CallString directly.
    settings.queryAnswers["SetEmail"] = "support";
    settings.stringAnswers["GetSdkLevel"] = "30";
    DesktopHostBridge host(settings);
    LogCapture capture;

    host.Call("ShowAD_YS");
    host.Call("StartGame");
    host.Call("SetEmail", "EmailManager", "setEmail", "-1");
    host.Call("SetPolicy", "PolicyManager", "setPolicy", "-1");
    EXPECT_EQ(host.CallString("GetSdkLevel"), "30");
    EXPECT_EQ(host.CallString("Other"), std::nullopt);
    TickFrames(host, 600);

    // One entry for each of the four Call requests; neither the CallString queries nor the ticks
    // add any. SetPolicy has no configured answer, so it is logged but sends no message.
    EXPECT_EQ(capture.Entries().size(), 4u);
    EXPECT_TRUE(capture.Contains("[Host]: showing advertisement ShowAD_YS"));
    EXPECT_TRUE(capture.Contains("[Host]: StartGame()"));
    EXPECT_TRUE(capture.Contains("[Host]: SetEmail(EmailManager, setEmail, -1)"));
    EXPECT_EQ(Deliver(host), (std::vector<HostMessage>{{"EmailManager", "setEmail", "support"}}));
}

TEST(DesktopHostBridgeTest, WhatIsOnScreenFollowsTheRequests) {
    DesktopHostSettings settings;
    settings.advertisementSeconds = 0.5f;
    settings.rewardDelaySeconds = 1.0f;
    DesktopHostBridge host(settings);
    LogCapture capture;
    EXPECT_FALSE(host.CurrentShow().has_value());

    host.Call("ShowAD_YS");
    ASSERT_TRUE(host.CurrentShow().has_value());
    EXPECT_EQ(host.CurrentShow()->method, "ShowAD_YS");
    EXPECT_FALSE(host.CurrentShow()->rewardVideo);
    TickFrames(host, 15);
    // 15 frames use up 0.25 s of the 0.5 s.
    EXPECT_NEAR(host.CurrentShow()->Remaining(), 0.25f, 1e-4f);

    // A reward video takes the screen; an advertisement asked for meanwhile is dropped.
    host.Call("ShowAD_JL");
    EXPECT_TRUE(host.IsShowingRewardVideo());
    host.Call("ShowAD_Panel");
    EXPECT_TRUE(capture.Contains("[Host]: advertisement ShowAD_Panel dropped, a reward video is showing"));
    EXPECT_EQ(host.CurrentShow()->method, "ShowAD_JL");
    // The video runs its own full second from its request, regardless of the time the replaced
    // advertisement had left.
    TickFrames(host, 61);
    EXPECT_FALSE(host.CurrentShow().has_value());
    EXPECT_EQ(Deliver(host), (std::vector<HostMessage>{{"ADSS", "RVCallBack", ""}}));

    // An advertisement ends by itself and reports nothing; without a duration it only logs.
    host.Call("ShowAD_YS");
    // 31 frames are about 0.52 s, just past the advertisement's 0.5 s.
    TickFrames(host, 31);
    EXPECT_FALSE(host.CurrentShow().has_value());
    EXPECT_TRUE(Deliver(host).empty());
    DesktopHostSettings logOnly;
    logOnly.advertisementSeconds = 0.0f;
    DesktopHostBridge quiet(logOnly);
    quiet.Call("ShowAD_YS");
    EXPECT_FALSE(quiet.CurrentShow().has_value());
}

// A show takes the game's focus when the frame that asked for it ends (its first Tick), keeps it
// through a show that replaces it, and gives it back when it ends, before a video's report.
TEST(DesktopHostBridgeTest, AShowHoldsTheGamesFocusFromItsFirstTickToItsEnd) {
    DesktopHostSettings settings;
    settings.advertisementSeconds = 0.5f;
    settings.rewardDelaySeconds = 1.0f;
    DesktopHostBridge host(settings);
    std::vector<std::string> events;
    host.SetFocusHandler([&](bool hasFocus) {
        // The suffix records the order of events: were the report already queued when focus
        // returns, the entry would read "focus after report" and the comparison below would fail.
        events.push_back(std::string(hasFocus ? "focus" : "blur") + (host.PendingCount() ? " after report" : ""));
    });
    LogCapture capture;
    host.Call("ShowAD_YS");
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(host.IsOnScreen());
    TickFrames(host, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"blur"}));
    EXPECT_TRUE(host.IsOnScreen());
    host.Call("ShowAD_JL");  // takes the screen it already has
    // Half of the video's second. The advertisement's 0.5 s has run out by now, and no focus event
    // may come from it.
    TickFrames(host, 30);
    EXPECT_EQ(events, (std::vector<std::string>{"blur"}));
    // 30 + 31 = 61 frames since the video was requested, enough to end it.
    TickFrames(host, 31);
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "focus"}));
    EXPECT_EQ(Deliver(host), (std::vector<HostMessage>{{"ADSS", "RVCallBack", ""}}));
    EXPECT_FALSE(host.IsOnScreen());
}

}  // namespace
}  // namespace Lumora
