/*
 * Runs the in-level page: Init prepares the coin counter and registers the safe area once, then a
 * show activates the counter and the level label and a hide switches them off. Both animations
 * report to UIController within the same call, so this page holds no tween to wait for or cancel.
 */
#include "ui/UIGame.h"

#include "core/ui/CurrencyUIPanelSimple.h"
#include "core/ui/NotchSaveArea.h"
#include "core/ui/UIController.h"
#include "game/flow/UILevelNumberText.h"
#include "game/movement/InputHandler.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/RectTransform.h"

namespace Lumora {

void UIGame::Describe(FieldBuilder<UIGame>& fields) {
    fields.Field("safeAreaRectTransform", &UIGame::safeAreaRectTransform_)
        .Field("coinsPanel", &UIGame::coinsPanel_)
        .Field("inputHandler", &UIGame::inputHandler_);
}

void UIGame::Init() {
    // A repeated Init would register the safe area again.
    if (bound_) return;
    bound_ = true;
    if (CurrencyUIPanelSimple* coins = coinsPanel_.Get()) coins->Init();
    NotchSaveArea::RegisterRectTransform(safeAreaRectTransform_.Get());
}

InputHandler* UIGame::GetInputHandler() const { return inputHandler_.Get(); }

void UIGame::PlayShowAnimation() {
    if (CurrencyUIPanelSimple* coins = coinsPanel_.Get()) coins->Activate();
    UILevelNumberText::Show(false);
    UIController::OnPageOpened(*this);
}

void UIGame::PlayHideAnimation() {
    if (CurrencyUIPanelSimple* coins = coinsPanel_.Get()) coins->Disable();
    UILevelNumberText::Hide(false);
    UIController::OnPageClosed(*this);
}

}  // namespace Lumora
