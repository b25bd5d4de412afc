/*
 * Uses the recording bridge as a scripted host: replies are set first, calls are then made and
 * logged, and answers are collected last. String answers return at once, while the other replies
 * wait in the queue until delivery.
 */
#include "platform/host/RecordingHostBridge.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

using HostCall = RecordingHostBridge::HostCall;
using Kind = RecordingHostBridge::CallKind;

TEST(RecordingHostBridgeTest, RecordsCallsInOrderAndAnswersFromItsScript) {
    RecordingHostBridge host;
    // A reply carries its full address, whereas a query reply holds just the argument and goes to
    // the object and method the caller passes.
    host.SetReply("ShowAD_JL", {"ADSS", "RVCallBack", ""});
    host.SetQueryReply("SetPolicy", "-1");
    host.SetStringAnswer("GetSdkLevel", "33");

    host.Call("StartGame");
    host.Call("ShowAD_JL");
    host.Call("SetPolicy", "隐私政策", "setPolicy", "-1");
    host.Call("SetEmail", "Email", "setEmail", "-1");  // no script: no answer
    EXPECT_EQ(host.CallString("GetSdkLevel"), "33");
    EXPECT_EQ(host.CallString("Unknown"), std::nullopt);

    // Calls are recorded whether or not the script answers them, so SetEmail and Unknown appear
    // too, and all kinds share one order.
    EXPECT_EQ(host.Calls(), (std::vector<HostCall>{
                                {Kind::Plain, "StartGame", {}},
                                {Kind::Plain, "ShowAD_JL", {}},
                                {Kind::WithArguments, "SetPolicy", {"隐私政策", "setPolicy", "-1"}},
                                {Kind::WithArguments, "SetEmail", {"Email", "setEmail", "-1"}},
                                {Kind::String, "GetSdkLevel", {}},
                                {Kind::String, "Unknown", {}},
                            }));
    EXPECT_EQ(host.Calls()[2].Describe(), "SetPolicy(隐私政策, setPolicy, -1)");
    EXPECT_EQ(host.Count("ShowAD_JL"), 1u);

    // Replies come the host's way: only through delivery, the query answer to the asker.
    std::vector<HostMessage> received;
    host.DeliverPending([&](const HostMessage& message) { received.push_back(message); });
    EXPECT_EQ(received, (std::vector<HostMessage>{{"ADSS", "RVCallBack", ""}, {"隐私政策", "setPolicy", "-1"}}));
}

}  // namespace
}  // namespace Lumora
