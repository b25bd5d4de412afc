/*
 * Finds the rectangle and button on the component's own object, routes the button's click to the
 * derived class's OnClick and takes that route away on destruction.
 */
#include "ui/SettingsButtonBase.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Lumora {

void SettingsButtonBase::Awake() {
    rectTransform_ = GetGameObject().GetComponent<RectTransform>();
    button_ = GetGameObject().GetComponent<Button>();
    if (Button* button = button_.Get()) {
        clickSubscription_ = button->onClick.AddListener([self = Ref<SettingsButtonBase>(this)] {
            if (SettingsButtonBase* setting = self.Get()) setting->OnClick();
        });
    } else {
        Log::Error("[Settings]: \"" + GetGameObject().GetPath() + "\" has no Button to press");
    }
    isSelected_ = false;
    // A derived Deselect already runs here, before Init, so an override must not rely on anything
    // Init sets up.
    Deselect();
    Init();
}

void SettingsButtonBase::OnDestroy() {
    if (Button* button = button_.Get(); button && clickSubscription_ != 0) button->onClick.RemoveListener(clickSubscription_);
}

}  // namespace Lumora
