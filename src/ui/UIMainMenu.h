#pragma once

#include "core/ui/UIPage.h"
#include "platform/scene/Ref.h"

namespace Lumora {

class Button;
class GameObject;
template <class T>
class FieldBuilder;

// The page between runs: the full-screen tap-to-play control over the level standing behind the
// menu, and the level label. The coin counter, the upgrades panel, the store button and the
// prompt's animation come with the menu's content.
class UIMainMenu : public UIPage {
public:
    static void Describe(FieldBuilder<UIMainMenu>& fields);

    void Init() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    // Tells the host that a run starts, shows the pause button (when assigned) and starts the
    // level, which hides this page and shows the game page.
    void TapToPlayButton();

private:
    Ref<Button> playButton_;
    Ref<GameObject> pauseBtn_;
    bool bound_ = false;
};

}  // namespace Lumora
