/*
 * Switches a page's canvas on and off, looking it up at each call and doing nothing when there is
 * none.
 */
#include "core/ui/UIPage.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

namespace Lumora {

Canvas* UIPage::GetCanvas() const { return GetGameObject().GetComponent<Canvas>(); }

void UIPage::EnableCanvas() {
    if (Canvas* canvas = GetCanvas()) canvas->SetEnabled(true);
}

void UIPage::DisableCanvas() {
    if (Canvas* canvas = GetCanvas()) canvas->SetEnabled(false);
}

}  // namespace Lumora
