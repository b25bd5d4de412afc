/*
 * Keeps listeners in the order they were added and runs them. Removal only marks an entry; Compact
 * erases the marked ones once no Invoke is running, so indices stay valid during nested calls.
 */
#include "platform/ui/UiCallback.h"

#include <algorithm>

namespace Lumora {

UiCallback::ListenerId UiCallback::AddListener(std::function<void()> listener) {
    // Ids count from 1, so the 0 returned for an empty function matches no listener.
    if (!listener) return 0;
    ListenerId id = nextId_++;
    entries_.push_back({id, std::move(listener), false});
    return id;
}

bool UiCallback::RemoveListener(ListenerId id) {
    for (Entry& e : entries_) {
        if (e.id != id || e.removed) continue;
        e.removed = true;
        hasRemoved_ = true;
        Compact();
        return true;
    }
    return false;
}

void UiCallback::RemoveAllListeners() {
    for (Entry& e : entries_) e.removed = true;
    hasRemoved_ = !entries_.empty();
    Compact();
}

size_t UiCallback::ListenerCount() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

void UiCallback::Invoke() {
    ++invokeDepth_;
    // Index loop over the count at entry: listeners may push new entries (reallocating).
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        // Checked at each turn, so a listener removed by an earlier one in this same run is
        // skipped.
        if (entries_[i].removed) continue;
        // A copy, so that the listener survives a RemoveAllListeners + AddListener inside itself.
        std::function<void()> listener = entries_[i].listener;
        listener();
    }
    --invokeDepth_;
    Compact();
}

void UiCallback::Compact() {
    // Only the outermost Invoke gets past this; erasing inside a nested one would shift entries
    // under the outer loop.
    if (invokeDepth_ > 0 || !hasRemoved_) return;
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    hasRemoved_ = false;
}

}  // namespace Lumora
