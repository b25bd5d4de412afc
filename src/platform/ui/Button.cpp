#include "platform/ui/Button.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace Lumora {

bool Button::IsInteractableInHierarchy() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::Resolve(GetGameObject()).interactable;
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    if (!IsInteractableInHierarchy()) return;
    onClick.Invoke();
}

}  // namespace Lumora
