#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace Lumora {

// A parameterless multicast callback (a button's onClick). Listeners run in the order they
// were added; adding the same function twice makes it run twice. Listeners may add or remove
// listeners, or invoke again, while it runs: removals take effect at once, additions from the
// next Invoke on.
class UiCallback {
public:
    using ListenerId = uint32_t;

    ListenerId AddListener(std::function<void()> listener);
    // False when the id is unknown or already removed.
    bool RemoveListener(ListenerId id);
    void RemoveAllListeners();
    size_t ListenerCount() const;

    void Invoke();

private:
    struct Entry {
        ListenerId id = 0;
        std::function<void()> listener;
        bool removed = false;  // a running listener must not be destroyed under itself
    };
    void Compact();

    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
    int invokeDepth_ = 0;
    bool hasRemoved_ = false;
};

}  // namespace Lumora
