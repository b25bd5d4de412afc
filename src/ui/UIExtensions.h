#pragma once

#include "ui/EventTrigger.h"

namespace Lumora {

class Component;
class GameObject;

// Attaching pointer handlers to any UI element from code.
class UIExtensions {
public:
    // Appends a handler for `triggerType` to the element's EventTrigger (added when it has none);
    // handlers attached earlier stay, so several can be attached.
    static void AddEvent(const Component& behaviour, EventTriggerType triggerType, EventTrigger::Callback call);
    static void AddEvent(GameObject& object, EventTriggerType triggerType, EventTrigger::Callback call);
};

}  // namespace Lumora
