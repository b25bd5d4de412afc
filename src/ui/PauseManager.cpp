#include "ui/PauseManager.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"

namespace Lumora {

void PauseManager::Describe(FieldBuilder<PauseManager>& fields) { fields.Field("pauseBtn", &PauseManager::pauseBtn_); }

void PauseManager::Awake() {
    if (!instance_) instance_ = this;
    Claim(*this);
}

void PauseManager::ShowPauseButton() {
    if (Button* button = pauseBtn_.Get()) button->GetGameObject().SetActive(true);
}

void PauseManager::HidePauseButton() {
    Button* button = pauseBtn_.Get();
    if (!button) {
        Log::Error("[Pause Manager]: \"" + GetGameObject().GetPath() + "\" has no pause button assigned");
        return;
    }
    button->GetGameObject().SetActive(false);
}

}  // namespace Lumora
