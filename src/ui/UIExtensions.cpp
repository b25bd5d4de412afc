/*
 * Attaches pointer handlers to a UI element by finding or adding an EventTrigger on its object and
 * appending to that.
 */
#include "ui/UIExtensions.h"

#include "platform/scene/GameObject.h"

namespace Lumora {

void UIExtensions::AddEvent(const Component& behaviour, EventTriggerType triggerType, EventTrigger::Callback call) {
    AddEvent(behaviour.GetGameObject(), triggerType, std::move(call));
}

void UIExtensions::AddEvent(GameObject& object, EventTriggerType triggerType, EventTrigger::Callback call) {
    EventTrigger* trigger = object.GetComponent<EventTrigger>();
    // Filled in here, the pointer is valid for the append below.
    if (!trigger) trigger = &object.AddComponent<EventTrigger>();
    trigger->AddEntry(triggerType, std::move(call));
}

}  // namespace Lumora
