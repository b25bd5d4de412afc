#pragma once

#include "core/audio/AudioType.h"
#include "ui/SettingsToggleButton.h"

#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;

// Mutes or unmutes one audio type, or all of them when universal (then it shows active only
// while every type is on). It mirrors the audio controller's volumes, following every change.
// Authored:
//     { "type": "SettingsSoundToggleButton", "universal": false, "audioType": "Music",
//       "imageRef": "Indicator:Image", "activeSprite": "circle", "disableSprite": "ring" }
class SettingsSoundToggleButton : public SettingsToggleButton {
public:
    static void Describe(FieldBuilder<SettingsSoundToggleButton>& fields);

    void Init() override;
    // Flips the state, sets the volume of the type (or of every type) to 1 or 0, then clicks.
    void OnClick() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool CurrentState() const;

    bool universal_ = false;
    AudioType type_ = AudioType::Sound;
    std::vector<AudioType> availableAudioTypes_;
    int volumeListener_ = 0;
};

}  // namespace Lumora
