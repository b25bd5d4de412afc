// The bridge on the web build's host: the page's window.lumoraHost.
#include "PublisherFixture.h"

#include "FakePageHost.h"
#include "platform/host/WebHostBridge.h"
#include "platform/log/Log.h"
#include "publisher/ADSS.h"

namespace Lumora {
namespace {

using Testing::FakePageHost;
using Testing::PublisherFixture;

class WebHostTest : public PublisherFixture {
protected:
    // A page whose lumoraHost defines `methods`; a reward video it is asked for is reported
    // watched through the exported function, as the page's stand-in does after its overlay.
    FakePageHost& StartWithPage(std::vector<std::string> methods) {
        auto page = std::make_unique<FakePageHost>();
        FakePageHost& host = *page;
        auto bridge = std::make_unique<WebHostBridge>(std::move(page));
        WebHostBridge& web = *bridge;
        for (const std::string& method : methods) {
            FakePageHost::Method body;
            if (method == "ShowAD_JL") {
                body = [&web](const std::vector<std::string>&) {
                    web.PostToGame("ADSS", "RVCallBack", "");
                    return std::nullopt;
                };
            }
            host.Define(method, body);
        }
        Start(std::move(bridge));
        return host;
    }
};

TEST_F(WebHostTest, ARewardVideoOfThePagePaysWhenThePageReportsItWatched) {
    FakePageHost& page = StartWithPage({"ShowAD_JL", "StartGame"});
    ADSS& bridge = ADSS::Ins(GetWorld());
    int rewards = 0;
    bridge.rewardCallback = [&] { ++rewards; };
    bridge.StartGame();
    bridge.ShowAD_JL();
    EXPECT_EQ(rewards, 0);  // the answer waits for the delivery between frames
    Frames(1);
    EXPECT_EQ(rewards, 1);
    ASSERT_EQ(page.Runs().size(), 2u);
    EXPECT_EQ(page.Runs()[0].method, "StartGame");
    EXPECT_EQ(page.Runs()[1].method, "ShowAD_JL");
}

TEST_F(WebHostTest, APageWithoutTheMethodsDropsTheRequestsAsNoHostDoes) {
    FakePageHost& page = StartWithPage({});
    LogCapture capture;
    ADSS& bridge = ADSS::Ins(GetWorld());
    bool rewarded = false;
    bridge.rewardCallback = [&] { rewarded = true; };
    bridge.ShowAD_JL();
    bridge.ShowCustomAd();
    bridge.StartGame();
    Frames(3);
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(page.Runs().empty());
    EXPECT_TRUE(capture.Entries().empty());
}

}  // namespace
}  // namespace Lumora
