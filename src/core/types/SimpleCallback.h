#pragma once

#include "platform/math/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Lumora {

// A multicast callback (an event named On...). Listeners run in the order they were added; the
// same function added twice runs twice. A listener may add or remove listeners, or raise the
// event again, while it runs: removals take effect at once (a removed listener is never called
// again), additions from the next Invoke on. Main thread only.
template <class... Args>
class MulticastCallback {
public:
    using ListenerId = uint32_t;
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        const ListenerId id = nextId_++;
        entries_.push_back({id, std::move(listener), false});
        return id;
    }

    // False when the id is unknown or already removed.
    bool RemoveListener(ListenerId id) {
        for (Entry& entry : entries_) {
            if (entry.id != id || entry.removed) continue;
            entry.removed = true;
            hasRemoved_ = true;
            if (invokeDepth_ == 0) Compact();
            return true;
        }
        return false;
    }

    // Same as assigning none to the event.
    void Clear() {
        for (Entry& entry : entries_) entry.removed = true;
        hasRemoved_ = !entries_.empty();
        if (invokeDepth_ == 0) Compact();
    }

    bool HasListeners() const { return Count() > 0; }
    // Listeners still subscribed.
    size_t Count() const {
        size_t count = 0;
        for (const Entry& entry : entries_) count += entry.removed ? 0 : 1;
        return count;
    }

    void Invoke(Args... args) {
        ++invokeDepth_;
        // Indexes, not iterators: a listener may add entries and reallocate the vector. Entries
        // added during this call are past `count` and wait for the next Invoke.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            if (entries_[i].removed) continue;
            // A copy, so that a listener removing itself does not destroy the function it runs in.
            Listener listener = entries_[i].listener;
            listener(args...);
        }
        if (--invokeDepth_ == 0 && hasRemoved_) Compact();
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool removed;
    };

    void Compact() {
        std::erase_if(entries_, [](const Entry& entry) { return entry.removed; });
        hasRemoved_ = false;
    }

    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
    int invokeDepth_ = 0;
    bool hasRemoved_ = false;
};

// The framework's events: the parameterless one (OnLevelChangedEvent, onFinishReached, ...) and
// its one-argument siblings.
using SimpleCallback = MulticastCallback<>;
using SimpleFloatCallback = MulticastCallback<float>;
using SimpleIntCallback = MulticastCallback<int>;
using SimpleBoolCallback = MulticastCallback<bool>;
using SimpleStringCallback = MulticastCallback<const std::string&>;
using SimpleVector2Callback = MulticastCallback<Vec2>;

}  // namespace Lumora
