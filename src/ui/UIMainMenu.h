#pragma once

#include "core/tween/TweenCase.h"
#include "core/ui/UIPage.h"
#include "core/ui/UIScaleAnimation.h"
#include "platform/scene/Ref.h"
#include "ui/UIMainMenuButton.h"

namespace Lumora {

class Button;
class CurrencyUIPanelSimple;
class GameObject;
class RectTransform;
class UIUpgradesPanel;
template <class T>
class FieldBuilder;

// The page between runs: a full-screen tap-to-play control over the level standing behind the
// menu, with a pulsing prompt, the coin counter, the level label, the upgrades panel and a store
// button that slides in from the right 0.12 s after the menu shows. Tap-to-play tells the host
// that a run starts, shows the pause button and starts the level. The page opens and closes at
// once; its prompt and store button animate on.
class UIMainMenu : public UIPage {
public:
    static constexpr float kStoreSlideInDelay = 0.12f;

    // Authored: STORE_AD_RIGHT_OFFSET_X, safeAreaRectTransform, tapToPlayRect (RectTransform),
    // playButton (Button), coinsLabelScalable (object), coinsPanel (CurrencyUIPanelSimple),
    // storeButton (UIMainMenuButton), upgradesPanel (UIUpgradesPanel), pauseBtn (object).
    static void Describe(FieldBuilder<UIMainMenu>& fields);

    // The anchored x at which the slide-in buttons wait off screen.
    float STORE_AD_RIGHT_OFFSET_X = 300.0f;

    void Init() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    // Tells the host that a run starts, shows the pause button (when assigned) and starts the
    // level, which hides this page and shows the game page.
    void TapToPlayButton();
    // The store button and the add-coins control: the store page opens.
    void StoreButton();
    void AddCoinsButton();

    // The prompt pops in (or is set at once) and then pulses on unscaled time.
    void ShowTapToPlay(bool immediately);
    void HideTapToPlayText(bool immediately);

    const TweenCase& GetTapToPlayPingPong() const { return tapToPlayPingPong_; }
    const UIMainMenuButton& GetStoreButton() const { return storeButton_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StartTapToPlayPulse();

    Ref<RectTransform> safeAreaRectTransform_;
    Ref<Button> playButton_;
    Ref<RectTransform> tapToPlayRect_;
    Ref<GameObject> coinsLabelScalableObject_;
    Ref<CurrencyUIPanelSimple> coinsPanel_;
    UIMainMenuButton storeButton_;
    Ref<UIUpgradesPanel> upgradesPanel_;
    Ref<GameObject> pauseBtn_;

    UIScaleAnimation coinsLabelScalable_;
    TweenCase tapToPlayPingPong_;
    TweenCase tapToPlayPush_;
    TweenCase showHideStoreAdButtonDelayTweenCase_;
    bool bound_ = false;
};

}  // namespace Lumora
