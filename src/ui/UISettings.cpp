#include "ui/UISettings.h"

#include "core/ui/UIController.h"

namespace Lumora {

void UISettings::PlayShowAnimation() { UIController::OnPageOpened(*this); }

void UISettings::PlayHideAnimation() { UIController::OnPageClosed(*this); }

}  // namespace Lumora
