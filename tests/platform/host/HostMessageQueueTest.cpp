/*
 * Checks the queue that carries host calls into the game, both directly and through a bridge that
 * has no host behind it. Any thread may post, but messages are handed over only inside a delivery,
 * on the thread that asks for it and in posting order. The queue is bounded by message count and
 * total bytes, and what it refuses is reported by the next delivery.
 */
#include "platform/host/NullHostBridge.h"
#include "platform/log/Log.h"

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
        // Accumulates with |= so that one wrong delivery is not hidden by later correct ones.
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
    // The loop can see done while messages posted after its last delivery still wait. Joining
    // first guarantees that nothing more is posted, so the delivery after it empties the queue.
    host.join();
    bridge.DeliverPending(dispatcher);

    // Stops here on a wrong count, as the loop below indexes up to kCount.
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
    // Returns 2 although the dispatcher posts a third message meanwhile. Delivering until the
    // queue was empty would never end, since every RVCallBack posts another one.
    EXPECT_EQ(bridge.DeliverPending(dispatcher), 2u);
    EXPECT_EQ(received, (std::vector<HostMessage>{{"Email", "setEmail", "-1"}, {"ADSS", "RVCallBack", ""}}));
    EXPECT_EQ(bridge.PendingCount(), 1u);
    EXPECT_EQ(bridge.DeliverPending(dispatcher), 1u);
    EXPECT_EQ(received.back().argument, "again");
}

TEST(HostMessageQueueTest, AFloodingHostLosesWhatDoesNotFitAndTheNextDeliverySaysSo) {
    HostMessageQueue queue;
    for (size_t i = 0; i < HostMessageQueue::kMaxMessages; ++i) ASSERT_TRUE(queue.Post({"ADSS", "RVCallBack", ""}));
    // A full queue refuses the new message and keeps the old ones; Post tells the caller by
    // returning false.
    EXPECT_FALSE(queue.Post({"ADSS", "RVCallBack", ""}));
    EXPECT_FALSE(queue.Post({"ADSS", "RVCallBack", ""}));
    EXPECT_EQ(queue.Size(), HostMessageQueue::kMaxMessages);

    size_t delivered = 0;
    {
        LogCapture capture;
        EXPECT_EQ(queue.Deliver([&](const HostMessage&) { ++delivered; }), HostMessageQueue::kMaxMessages);
        // The text spells out both limits, so changing kMaxMessages or kMaxBytes means changing it
        // here too.
        EXPECT_TRUE(capture.Contains("[Host]: 2 calls from the host were dropped: at most 10000 calls of 4194304 bytes "
                                     "in all wait for a frame"));
    }
    EXPECT_EQ(delivered, HostMessageQueue::kMaxMessages);

    // Room again; one huge argument does not fit in the bytes a frame's calls may take.
    EXPECT_FALSE(queue.Post({"Email", "setEmail", std::string(HostMessageQueue::kMaxBytes, 'x')}));
    EXPECT_TRUE(queue.Post({"Email", "setEmail", "-1"}));
    LogCapture capture;
    EXPECT_EQ(queue.Deliver([](const HostMessage&) {}), 1u);
    // One, not three: the earlier delivery reported its two drops and the count started over.
    EXPECT_TRUE(capture.ContainsSubstring("[Host]: 1 call from the host was dropped"));
}

}  // namespace
}  // namespace Lumora
