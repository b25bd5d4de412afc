#include "platform/host/HostMessageQueue.h"

namespace Lumora {

void HostMessageQueue::Post(HostMessage message) {
    std::lock_guard lock(mutex_);
    messages_.push_back(std::move(message));
}

size_t HostMessageQueue::Deliver(const HostDispatcher& dispatcher) {
    if (!dispatcher) return 0;
    std::vector<HostMessage> due;
    {
        std::lock_guard lock(mutex_);
        due.swap(messages_);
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
