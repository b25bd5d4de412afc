#pragma once

#include "core/ui/UIPage.h"

namespace Lumora {

// The page shown while the squad runs: for now the level label. The coin counter, the safe area
// and the drag surface come with the page's content.
class UIGame : public UIPage {
public:
    void Init() override {}
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;
};

}  // namespace Lumora
