#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace Lumora {

// A call from the host into the game: a method of the scene object with this name, with one
// string argument (empty when the method takes none).
struct HostMessage {
    std::string objectName;
    std::string method;
    std::string argument;

    bool operator==(const HostMessage&) const = default;
};

using HostDispatcher = std::function<void(const HostMessage&)>;

// Hands messages from the host's threads to the main thread. Post from any thread; Deliver on the
// main thread between frames.
class HostMessageQueue {
public:
    void Post(HostMessage message);

    // Runs dispatcher on every message posted before the call, in posting order. Messages posted
    // meanwhile (also by the dispatcher itself) wait for the next call, so one delivery always
    // ends. Returns how many were delivered; without a dispatcher nothing is taken out.
    size_t Deliver(const HostDispatcher& dispatcher);

    size_t Size() const;

private:
    mutable std::mutex mutex_;
    std::vector<HostMessage> messages_;
};

}  // namespace Lumora
