#include "platform/host/NullHostBridge.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Lumora {
namespace {

TEST(HostMessageQueueTest, MessagesFromAnotherThreadArriveInOrderOnTheMainThread) {
    NullHostBridge bridge;
    constexpr int kCount = 5000;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> received;
    bool wrongThread = false;
    const HostDispatcher dispatcher = [&](const HostMessage& message) {
        wrongThread |= std::this_thread::get_id() != mainThread;
        EXPECT_EQ(message.objectName, "ADSS");
        received.push_back(std::stoi(message.argument));
    };

    std::atomic<bool> done{false};
    std::thread host([&] {
        for (int i = 0; i < kCount; ++i) bridge.PostToGame("ADSS", "RVCallBack", std::to_string(i));
        done = true;
    });
    // Frames between which the main thread delivers, while the host keeps posting.
    while (!done) bridge.DeliverPending(dispatcher);
    host.join();
    bridge.DeliverPending(dispatcher);

    ASSERT_EQ(received.size(), static_cast<size_t>(kCount));
    for (int i = 0; i < kCount; ++i) ASSERT_EQ(received[i], i);
    EXPECT_FALSE(wrongThread);
}

TEST(HostMessageQueueTest, NothingArrivesOutsideDeliverPending) {
    NullHostBridge bridge;
    std::vector<HostMessage> received;
    bridge.PostToGame("Email", "setEmail", "-1");
    bridge.PostToGame("ADSS", "RVCallBack", "");
    EXPECT_EQ(bridge.PendingCount(), 2u);
    EXPECT_EQ(bridge.DeliverPending(nullptr), 0u);  // no dispatcher: kept, not lost

    // What the dispatcher itself causes waits for the next delivery.
    const HostDispatcher dispatcher = [&](const HostMessage& message) {
        received.push_back(message);
        if (message.method == "RVCallBack") bridge.PostToGame("ADSS", "RVCallBack", "again");
    };
    EXPECT_EQ(bridge.DeliverPending(dispatcher), 2u);
    EXPECT_EQ(received, (std::vector<HostMessage>{{"Email", "setEmail", "-1"}, {"ADSS", "RVCallBack", ""}}));
    EXPECT_EQ(bridge.PendingCount(), 1u);
    EXPECT_EQ(bridge.DeliverPending(dispatcher), 1u);
    EXPECT_EQ(received.back().argument, "again");
}

}  // namespace
}  // namespace Lumora
