/*
 * Buffers host calls under a mutex until the main thread takes them. Post admits a message or
 * counts a loss; Deliver swaps the whole batch out, resets the totals and then dispatches. The
 * byte total matches the messages still queued because both change under one lock.
 */
#include "platform/host/HostMessageQueue.h"

#include "platform/log/Log.h"

namespace Lumora {
namespace {

size_t SizeOf(const HostMessage& message) {
    return message.objectName.size() + message.method.size() + message.argument.size();
}

}  // namespace

bool HostMessageQueue::Post(HostMessage message) {
    std::lock_guard lock(mutex_);
    const size_t size = SizeOf(message);
    // bytes_ never exceeds kMaxBytes, so this subtraction cannot wrap. With 4194300 bytes queued,
    // a message of 4 bytes still fits and one of 5 is dropped.
    if (messages_.size() >= kMaxMessages || size > kMaxBytes - bytes_) {
        ++dropped_;
        return false;
    }
    bytes_ += size;
    messages_.push_back(std::move(message));
    return true;
}

size_t HostMessageQueue::Deliver(const HostDispatcher& dispatcher) {
    if (!dispatcher) return 0;
    std::vector<HostMessage> due;
    size_t dropped = 0;
    {
        std::lock_guard lock(mutex_);
        due.swap(messages_);
        bytes_ = 0;
        dropped = dropped_;
        dropped_ = 0;
    }
    if (dropped > 0) {
        Log::Error("[Host]: " + std::to_string(dropped) +
                   (dropped == 1 ? " call from the host was dropped" : " calls from the host were dropped") + ": at most " +
                   std::to_string(kMaxMessages) + " calls of " + std::to_string(kMaxBytes) +
                   " bytes in all wait for a frame");
    }
    // Dispatch without the lock: the game may answer by calling the host, which may post again.
    for (const HostMessage& message : due) dispatcher(message);
    return due.size();
}

size_t HostMessageQueue::Size() const {
    std::lock_guard lock(mutex_);
    return messages_.size();
}

}  // namespace Lumora
