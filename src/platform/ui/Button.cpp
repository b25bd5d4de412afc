/*
 * Turns a click into the authored actions, in order, followed by the onClick listeners. Receivers
 * are looked up again for each click rather than stored, and Start uses the same lookup to report
 * calls that find none.
 */
#include "platform/ui/Button.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/IClickActionReceiver.h"

#include <string>
#include <vector>

namespace Lumora {
namespace {

// The receiver that runs `call` for a button on `own`; null when there is none.
IClickActionReceiver* FindReceiver(const ButtonClickCall& call, const GameObject& own) {
    // A live target settles the matter: if it lacks the action, the button's own object is not
    // searched instead.
    if (IClickActionReceiver* target = call.target.Get()) return target->HasClickAction(call.action) ? target : nullptr;
    // Get() is null for a target that was never set as well as for one that is gone. The handle id
    // tells them apart, so a call whose target is gone does nothing rather than run a same-named
    // action on the button's own object.
    if (call.target.GetHandleId() != HandleId{}) return nullptr;  // its target was destroyed
    std::vector<IClickActionReceiver*> receivers;
    own.GetComponents(receivers);
    for (IClickActionReceiver* receiver : receivers) {
        if (receiver->HasClickAction(call.action)) return receiver;
    }
    return nullptr;
}

std::string DescribeTarget(const ButtonClickCall& call, const GameObject& own) {
    // The receiver is cast across to Component to reach its object's path. Without a target, the
    // path is that of the button's own object, where the search took place.
    const auto* component = dynamic_cast<const Component*>(call.target.Get());
    return "\"" + (component ? component->GetGameObject() : own).GetPath() + "\"";
}

}  // namespace

bool Button::IsInteractableInHierarchy() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::Resolve(GetGameObject()).interactable;
}

void Button::Start() {
    for (const ButtonClickCall& call : onClickCalls_) {
        if (FindReceiver(call, GetGameObject())) continue;
        Log::Error("[Button]: \"" + GetGameObject().GetPath() + "\" cannot bind click action \"" + call.action +
                   "\": nothing on " + DescribeTarget(call, GetGameObject()) + " has it");
    }
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    if (!IsInteractableInHierarchy()) return;
    RunClickCalls();
    onClick.Invoke();
}

void Button::RunClickCalls() {
    if (onClickCalls_.empty()) return;
    const Ref<Button> self(this);
    // A copy: an action may destroy this button (a page that goes) or change its calls.
    const std::vector<ButtonClickCall> calls = onClickCalls_;
    for (const ButtonClickCall& call : calls) {
        // Checked before each call, because the previous action may have destroyed the button and
        // the next lookup needs its object.
        if (!self) return;
        if (IClickActionReceiver* receiver = FindReceiver(call, GetGameObject())) receiver->RunClickAction(call.action);
    }
}

}  // namespace Lumora
