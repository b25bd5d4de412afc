#pragma once

#include "ui/SettingsToggleButton.h"

namespace Lumora {

template <class T>
class FieldBuilder;

// Switches vibration on or off. It mirrors the haptic switch, which saves itself, and follows
// every change of it. Authored as the sound toggle, without universal and audioType.
class SettingsHapticToggleButton : public SettingsToggleButton {
public:
    static void Describe(FieldBuilder<SettingsHapticToggleButton>& fields);

    void Init() override {}
    // Sets the switch to the opposite of what the button shows, then clicks.
    void OnClick() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int stateListener_ = 0;
};

}  // namespace Lumora
