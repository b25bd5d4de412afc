#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/IClickActionReceiver.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/UiCallback.h"

#include <string>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;

// An authored click target: the named action of `target`, a receiver in the same layout
// ("Pause" for the first receiver on that object, ":ShowAD" for one on the layout's root), or
// of the first receiver on the button's own object that has it when no target is given.
struct ButtonClickCall {
    Ref<IClickActionReceiver> target;
    std::string action;

    static void Describe(FieldBuilder<ButtonClickCall>& fields);
};

// Invokes onClick when clicked, but only while the button and every canvas group above it are
// interactable. The button's area is the raycast-target graphic at or below its object.
//
// A layout can bind clicks without code: "onClickCalls": [ { "target": "Pause", "action":
// "ShowPauseButton" } ] runs those actions, in order, before the onClick listeners. An action its
// receiver does not have is logged when the button starts and skipped.
class Button : public Component, public IPointerClickHandler {
public:
    Button() : Component(kNoTicks) {}
    // Its authored fields, for templates (see RegisterUiComponents).
    static void Describe(FieldBuilder<Button>& fields);

    UiCallback onClick;
    const std::vector<ButtonClickCall>& GetClickCalls() const { return onClickCalls_; }

    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Interactable itself, active, enabled and not locked by a canvas group.
    bool IsInteractableInHierarchy() const;

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void Start() override;

private:
    void RunClickCalls();

    bool interactable_ = true;
    std::vector<ButtonClickCall> onClickCalls_;
};

}  // namespace Lumora
