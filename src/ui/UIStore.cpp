#include "ui/UIStore.h"

#include "core/ui/UIController.h"

namespace Lumora {

void UIStore::PlayShowAnimation() { UIController::OnPageOpened(*this); }

void UIStore::PlayHideAnimation() { UIController::OnPageClosed(*this); }

}  // namespace Lumora
