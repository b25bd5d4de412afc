#pragma once

#include "core/ui/UIPage.h"

namespace Lumora {

// The store page. For now it opens and closes at once; its offers come with its content.
class UIStore : public UIPage {
public:
    void Init() override {}
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;
};

}  // namespace Lumora
