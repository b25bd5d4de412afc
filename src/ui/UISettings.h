#pragma once

#include "core/ui/UIPage.h"

namespace Lumora {

// The settings page. For now it opens and closes at once; the sound, vibration, privacy and
// terms controls come with its content.
class UISettings : public UIPage {
public:
    void Init() override {}
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;
};

}  // namespace Lumora
