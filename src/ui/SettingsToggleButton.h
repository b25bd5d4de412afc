#pragma once

#include "core/tween/TweenCase.h"
#include "ui/SettingsButtonBase.h"

#include <string>

namespace Lumora {

template <class T>
class FieldBuilder;
class Image;

// What the sound and vibration toggles share: an indicator that shows the active or the
// disabled sprite, and a selection highlight that fades in when selected.
class SettingsToggleButton : public SettingsButtonBase {
public:
    static constexpr float kSelectionAlpha = 0.2f;
    static constexpr float kSelectionFadeSeconds = 0.2f;

    bool IsActive() const { return isActive_; }

    void Select() override;
    void Deselect() override;

    template <class B>
    static void DescribeBase(B& fields) {
        fields.Field("imageRef", &SettingsToggleButton::imageRef_)
            .Field("selectionImage", &SettingsToggleButton::selectionImage_)
            .Field("activeSprite", &SettingsToggleButton::activeSprite_)
            .Field("disableSprite", &SettingsToggleButton::disableSprite_);
    }

protected:
    void SetActiveState(bool active);
    void Redraw();
    void OnDestroy() override;

private:
    Ref<Image> imageRef_;
    Ref<Image> selectionImage_;
    std::string activeSprite_;
    std::string disableSprite_;
    bool isActive_ = true;
    TweenCase selectionFadeCase_;
};

}  // namespace Lumora
