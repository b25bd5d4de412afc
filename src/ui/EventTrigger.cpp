#include "ui/EventTrigger.h"

namespace Lumora {

void EventTrigger::AddEntry(EventTriggerType type, Callback callback) {
    if (callback) entries_.push_back({type, std::move(callback)});
}

void EventTrigger::Run(EventTriggerType type, const PointerEvent& event) {
    // Indexes and copies: a handler may attach more handlers, or destroy this element.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count && i < entries_.size(); ++i) {
        if (entries_[i].eventId != type) continue;
        Callback callback = entries_[i].callback;
        callback(event);
    }
}

}  // namespace Lumora
