// The web build's host: the page's window.lumoraHost, reached by method name.
#include "FakePageHost.h"

#include "platform/host/WebHostBridge.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

using Testing::FakePageHost;
using PageRun = FakePageHost::Run;

TEST(WebHostBridgeTest, CallsReachThePagesMethodsOfTheSameNameAndOthersAreDropped) {
    auto page = std::make_unique<FakePageHost>();
    FakePageHost& host = *page;
    host.Define("ShowAD_JL");
    host.Define("SetEmail");
    host.Define("GetChannel", [](const std::vector<std::string>&) { return std::optional<std::string>("web"); });
    WebHostBridge bridge(std::move(page));

    bridge.Call("ShowAD_JL");
    bridge.Call("ShowAD_YS");  // not defined by the page: dropped, as with no host
    bridge.Call("SetEmail", "Email", "setEmail", "-1");
    bridge.Call("SetPolicy", "Policy", "setPolicy", "-1");
    EXPECT_EQ(bridge.CallString("GetChannel"), std::optional<std::string>("web"));
    EXPECT_EQ(bridge.CallString("GetRegion"), std::nullopt);

    const std::vector<PageRun> expected = {
        {"ShowAD_JL", {}},
        {"SetEmail", {"Email", "setEmail", "-1"}},
        {"GetChannel", {}},
    };
    EXPECT_EQ(host.Runs(), expected);
}

TEST(WebHostBridgeTest, WithoutAPageEveryRequestIsDropped) {
    WebHostBridge bridge(nullptr);
    bridge.Call("ShowAD_JL");
    bridge.Call("SetEmail", "Email", "setEmail", "-1");
    EXPECT_EQ(bridge.CallString("GetChannel"), std::nullopt);
    EXPECT_EQ(bridge.PendingCount(), 0u);
}

// The page answers through the program's exported function, which posts like any host: the
// game sees the answer only when the engine delivers between frames.
TEST(WebHostBridgeTest, ThePagesAnswersWaitForTheDeliveryBetweenFrames) {
    auto page = std::make_unique<FakePageHost>();
    FakePageHost& host = *page;
    WebHostBridge bridge(std::move(page));
    host.Define("ShowAD_JL", [&bridge](const std::vector<std::string>&) {
        bridge.PostToGame("ADSS", "RVCallBack", "");
        return std::nullopt;
    });
    host.Define("SetEmail", [&bridge](const std::vector<std::string>& arguments) {
        bridge.PostToGame(arguments.at(0), arguments.at(1), "support");
        return std::nullopt;
    });

    bridge.Call("ShowAD_JL");
    bridge.Call("SetEmail", "Email", "setEmail", "-1");
    EXPECT_EQ(bridge.PendingCount(), 2u);
    std::vector<HostMessage> delivered;
    EXPECT_EQ(bridge.DeliverPending([&](const HostMessage& message) { delivered.push_back(message); }), 2u);
    const std::vector<HostMessage> expected = {{"ADSS", "RVCallBack", ""}, {"Email", "setEmail", "support"}};
    EXPECT_EQ(delivered, expected);
}

}  // namespace
}  // namespace Lumora
