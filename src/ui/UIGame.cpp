#include "ui/UIGame.h"

#include "core/ui/UIController.h"
#include "game/flow/UILevelNumberText.h"

namespace Lumora {

void UIGame::PlayShowAnimation() {
    UILevelNumberText::Show(false);
    UIController::OnPageOpened(*this);
}

void UIGame::PlayHideAnimation() {
    UILevelNumberText::Hide(false);
    UIController::OnPageClosed(*this);
}

}  // namespace Lumora
