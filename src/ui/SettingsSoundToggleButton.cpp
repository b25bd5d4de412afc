/*
 * Ties a toggle to the audio controller's volumes. Each enable reads the current state and adds a
 * volume listener, which disable removes; a click writes volumes, and the listener brings the
 * indicator in line with what the controller reports. A universal button works on the list filled
 * by Init, any other on its single authored type.
 */
#include "ui/SettingsSoundToggleButton.h"

#include "core/audio/AudioController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace Lumora {

void SettingsSoundToggleButton::Describe(FieldBuilder<SettingsSoundToggleButton>& fields) {
    fields.Field("universal", &SettingsSoundToggleButton::universal_).Field("audioType", &SettingsSoundToggleButton::type_);
    DescribeBase(fields);
}

void SettingsSoundToggleButton::Init() {
    // An empty list would make CurrentState report active for a universal button, so this must run
    // before the state is read.
    if (universal_) availableAudioTypes_.assign(std::begin(kAudioTypes), std::end(kAudioTypes));
}

bool SettingsSoundToggleButton::CurrentState() const {
    if (!universal_) return AudioController::IsAudioTypeActive(type_);
    for (AudioType type : availableAudioTypes_) {
        if (!AudioController::IsAudioTypeActive(type)) return false;
    }
    return true;
}

void SettingsSoundToggleButton::OnEnable() {
    SetActiveState(CurrentState());
    volumeListener_ = AudioController::AddVolumeChangedListener(
        [self = Ref<SettingsSoundToggleButton>(this)](AudioType type, float /*volume*/) {
            SettingsSoundToggleButton* button = self.Get();
            if (button && (button->universal_ || type == button->type_)) button->SetActiveState(button->CurrentState());
        });
}

void SettingsSoundToggleButton::OnDisable() {
    if (volumeListener_ != 0) AudioController::RemoveVolumeChangedListener(volumeListener_);
    volumeListener_ = 0;
}

void SettingsSoundToggleButton::OnClick() {
    // Decided once, because the volume listener may change the state while the volumes are still
    // being written.
    const bool active = !IsActive();
    SetActiveState(active);
    const float volume = active ? 1.0f : 0.0f;
    if (universal_) {
        for (AudioType type : availableAudioTypes_) AudioController::SetVolume(type, volume);
    } else {
        AudioController::SetVolume(type_, volume);
    }
    // After the volume: muting sound makes this click silent.
    AudioController::PlaySound(AudioController::GetAudioClips().buttonSound);
}

}  // namespace Lumora
