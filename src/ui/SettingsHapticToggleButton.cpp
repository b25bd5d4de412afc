/*
 * Keeps a toggle equal to the haptic switch: read at enable, followed through a listener until
 * disable, and flipped by a click.
 */
#include "ui/SettingsHapticToggleButton.h"

#include "core/audio/AudioController.h"
#include "core/haptics/Haptic.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace Lumora {

void SettingsHapticToggleButton::Describe(FieldBuilder<SettingsHapticToggleButton>& fields) { DescribeBase(fields); }

void SettingsHapticToggleButton::OnEnable() {
    // Changes made while disabled reached no listener, hence the fresh read.
    SetActiveState(Haptic::IsActive());
    stateListener_ = Haptic::AddStateChangedListener([self = Ref<SettingsHapticToggleButton>(this)](bool active) {
        if (SettingsHapticToggleButton* button = self.Get()) button->SetActiveState(active);
    });
}

void SettingsHapticToggleButton::OnDisable() {
    if (stateListener_ != 0) Haptic::RemoveStateChangedListener(stateListener_);
    stateListener_ = 0;
}

void SettingsHapticToggleButton::OnClick() {
    // Only the switch is set; the indicator follows through the listener added in OnEnable.
    Haptic::SetActive(!IsActive());
    AudioController::PlaySound(AudioController::GetAudioClips().buttonSound);
}

}  // namespace Lumora
