#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvent.h"

#include <functional>
#include <vector>

namespace Lumora {

// The pointer-event kinds a handler can be attached for, with the values engines give them.
enum class EventTriggerType { PointerEnter = 0, PointerExit = 1, PointerDown = 2, PointerUp = 3, PointerClick = 4 };

// Runs attached handlers when its UI element is pressed, released or clicked. Like any pointer
// handler it takes those events for its object, so the element needs a raycast-target graphic
// at or below it. Entries run in the order they were attached.
class EventTrigger : public Component,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler {
public:
    using Callback = std::function<void(const PointerEvent&)>;
    struct Entry {
        EventTriggerType eventId;
        Callback callback;
    };

    EventTrigger() : Component(kNoTicks) {}

    void AddEntry(EventTriggerType type, Callback callback);
    const std::vector<Entry>& Entries() const { return entries_; }

    void OnPointerDown(const PointerEvent& event) override { Run(EventTriggerType::PointerDown, event); }
    void OnPointerUp(const PointerEvent& event) override { Run(EventTriggerType::PointerUp, event); }
    void OnPointerClick(const PointerEvent& event) override { Run(EventTriggerType::PointerClick, event); }

private:
    void Run(EventTriggerType type, const PointerEvent& event);

    std::vector<Entry> entries_;
};

}  // namespace Lumora
