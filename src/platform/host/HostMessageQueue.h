#pragma once

#include <cstddef>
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
//
// The queue holds at most kMaxMessages messages of kMaxBytes in all: a host that posts faster
// than frames deliver (a loop, a flood) loses what does not fit, never the game its memory. The
// next delivery logs how many were dropped.
class HostMessageQueue {
public:
    static constexpr size_t kMaxMessages = 10000;
    static constexpr size_t kMaxBytes = 4u << 20;

    // False when the message was dropped.
    bool Post(HostMessage message);

    // Runs dispatcher on every message posted before the call, in posting order. Messages posted
    // meanwhile (also by the dispatcher itself) wait for the next call, so one delivery always
    // ends. Returns how many were delivered; without a dispatcher nothing is taken out.
    size_t Deliver(const HostDispatcher& dispatcher);

    size_t Size() const;

private:
    mutable std::mutex mutex_;
    std::vector<HostMessage> messages_;
    size_t bytes_ = 0;
    size_t dropped_ = 0;  // since the last delivery
};

}  // namespace Lumora
