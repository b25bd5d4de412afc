#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace Lumora {

class Button;
class RectTransform;

// A button of the settings page. At creation it takes the rectangle and the button of its object,
// binds the click to OnClick, starts deselected and runs Init. Selection is for navigation
// without touch; nothing in the game selects a settings button.
class SettingsButtonBase : public Component {
public:
    SettingsButtonBase() : Component(kNoTicks) {}

    RectTransform* GetRectTransform() const { return rectTransform_.Get(); }
    Button* GetButton() const { return button_.Get(); }
    bool IsSelected() const { return isSelected_; }

    virtual void Init() = 0;
    virtual void OnClick() = 0;
    virtual void Select() { isSelected_ = true; }
    virtual void Deselect() { isSelected_ = false; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<RectTransform> rectTransform_;
    Ref<Button> button_;
    uint32_t clickSubscription_ = 0;
    bool isSelected_ = false;
};

}  // namespace Lumora
