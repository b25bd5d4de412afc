#pragma once

#include "platform/host/HostMessageQueue.h"

#include <optional>
#include <string>
#include <string_view>

namespace Lumora {

// The game's channel to the activity that hosts it. The game asks the host to run methods by name;
// the host answers, when it answers at all, by calling a named method of a named scene object,
// which reaches the game through the message queue on the main thread between frames.
//
// Calls never fail towards the game: a back end that cannot reach its host drops the request.
// Call, CallString and Tick are main thread only; PostToGame may be called from any thread.
class IHostBridge {
public:
    virtual ~IHostBridge() = default;

    // A host method without arguments ("ShowAD_JL", "StartGame", ...).
    virtual void Call(std::string_view method) = 0;
    // A host method with three string arguments: the object and method the answer goes to, and
    // a value ("SetEmail", "SetPolicy", ...).
    virtual void Call(std::string_view method, std::string_view objectName, std::string_view callbackMethod,
                      std::string_view value) = 0;
    // A host method answered at once with a string; nothing when the host has no answer.
    virtual std::optional<std::string> CallString(std::string_view method) = 0;

    // Once per frame with unscaled time, for back ends that play the host themselves.
    virtual void Tick(float unscaledDeltaSeconds) { (void)unscaledDeltaSeconds; }

    // Any thread: queue a call from the host into the game.
    void PostToGame(std::string objectName, std::string method, std::string argument) {
        queue_.Post({std::move(objectName), std::move(method), std::move(argument)});
    }
    // Main thread, between frames: hand every queued host call to dispatcher (the engine finds the
    // object by name and sends it the message). Returns how many were delivered.
    size_t DeliverPending(const HostDispatcher& dispatcher) { return queue_.Deliver(dispatcher); }
    size_t PendingCount() const { return queue_.Size(); }

private:
    HostMessageQueue queue_;
};

}  // namespace Lumora
