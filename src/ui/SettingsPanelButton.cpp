/*
 * Opens the settings page from the button on the same object: Awake binds the click, OnClick shows
 * the page and plays the sound, and OnDestroy unbinds.
 */
#include "ui/SettingsPanelButton.h"

#include "core/audio/AudioController.h"
#include "core/ui/UIController.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "ui/UISettings.h"

namespace Lumora {

void SettingsPanelButton::Awake() {
    button_ = GetGameObject().GetComponent<Button>();
    Button* button = button_.Get();
    if (!button) {
        Log::Error("[Settings]: \"" + GetGameObject().GetPath() + "\" has no Button to open the settings with");
        // clickSubscription_ stays 0 on this path, which tells OnDestroy that there is no listener
        // to remove.
        return;
    }
    clickSubscription_ = button->onClick.AddListener([self = Ref<SettingsPanelButton>(this)] {
        if (SettingsPanelButton* opener = self.Get()) opener->OnClick();
    });
}

void SettingsPanelButton::OnClick() {
    UIController::ShowPage<UISettings>();
    AudioController::PlaySound(AudioController::GetAudioClips().buttonSound);
}

void SettingsPanelButton::OnDestroy() {
    if (Button* button = button_.Get(); button && clickSubscription_ != 0) button->onClick.RemoveListener(clickSubscription_);
}

}  // namespace Lumora
