#include "ui/UIMainMenu.h"

#include "core/ui/UIController.h"
#include "game/flow/GameController.h"
#include "game/flow/IHostAdBridge.h"
#include "game/flow/UILevelNumberText.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace Lumora {

void UIMainMenu::Describe(FieldBuilder<UIMainMenu>& fields) {
    fields.Field("playButton", &UIMainMenu::playButton_).Field("pauseBtn", &UIMainMenu::pauseBtn_);
}

void UIMainMenu::Init() {
    if (bound_) return;
    Button* play = playButton_.Get();
    if (!play) {
        Log::Error("[UIMainMenu]: \"" + GetGameObject().GetPath() + "\" has no play button assigned");
        return;
    }
    bound_ = true;
    // A handle, not `this`: the button may outlive the page.
    play->onClick.AddListener([page = Ref<UIMainMenu>(this)] {
        if (UIMainMenu* menu = page.Get()) menu->TapToPlayButton();
    });
}

void UIMainMenu::PlayShowAnimation() {
    UILevelNumberText::Show(false);
    UIController::OnPageOpened(*this);
}

void UIMainMenu::PlayHideAnimation() { UIController::OnPageClosed(*this); }

void UIMainMenu::TapToPlayButton() {
    if (IHostAdBridge* ads = IHostAdBridge::Ins(GetWorld())) ads->StartGame();
    if (GameObject* pause = pauseBtn_.Get()) pause->SetActive(true);
    GameController::StartLevel();
}

}  // namespace Lumora
