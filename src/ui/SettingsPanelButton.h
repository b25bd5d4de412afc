#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>

namespace Lumora {

class Button;

// A button anywhere in the screens that opens the settings page (with the button sound).
class SettingsPanelButton : public Component {
public:
    SettingsPanelButton() : Component(kNoTicks) {}

    Button* GetButton() const { return button_.Get(); }
    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Ref<Button> button_;
    uint32_t clickSubscription_ = 0;
};

}  // namespace Lumora
