#pragma once

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiCallback.h"

namespace Lumora {

template <class T>
class FieldBuilder;
// Invokes onClick when clicked, but only while the button and every canvas group above it are
// interactable. The button's area is the raycast-target graphic at or below its object.
class Button : public Component, public IPointerClickHandler {
public:
    // Its authored fields, for templates (see RegisterUiComponents).
    static void Describe(FieldBuilder<Button>& fields);

    UiCallback onClick;

    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Interactable itself, active, enabled and not locked by a canvas group.
    bool IsInteractableInHierarchy() const;

    void OnPointerClick(const PointerEvent& event) override;

private:
    bool interactable_ = true;
};

}  // namespace Lumora
