#pragma once

#include "core/tween/TweenCase.h"
#include "core/ui/UIPage.h"
#include "game/economy/CurrencyType.h"
#include "platform/scene/Ref.h"

#include <functional>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;
class Button;
class CurrencyUIPanelSimple;
class GameObject;
class RectTransform;
class VerticalLayoutGroup;

// The store page: a scrolling column of offers (each a child of `content` carrying a rewards
// holder: coin-priced, reward-video or timed) and the player's coins. Showing it grows the active
// offers one after another and sizes the column to them; it reports itself opened when the last
// offer has grown (with no active offer, when the close control has). Hiding is immediate.
class UIStore : public UIPage {
public:
    static constexpr float DEFAULT_STORE_HEIGHT_OFFSET = 300.0f;
    static constexpr float kOfferGrowSeconds = 0.3f;
    static constexpr float kOfferDelayStep = 0.05f;
    static constexpr float kCloseDelay = 0.2f;

    // Authored: safeAreaTransform (RectTransform), coinsUI (CurrencyUIPanelSimple), layout
    // (VerticalLayoutGroup of the column), content (RectTransform: the scrolled column),
    // closeButton (Button).
    static void Describe(FieldBuilder<UIStore>& fields);

    void Init() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    // Stops the offers growing, then hides the page.
    void Hide();
    // The light haptic and the button sound, then the page hides (the offers keep growing).
    void OnCloseButtonClicked();
    // Flies `amount` icons of the currency from `spawnRectTransform` to the coin counter.
    void SpawnCurrencyCloud(RectTransform* spawnRectTransform, CurrencyType currencyType, int amount,
                            std::function<void()> completeCallback);

    const std::vector<TweenCase>& GetAppearTweenCases() const { return appearTweenCases_; }
    const std::vector<Ref<GameObject>>& GetOffers() const { return offersTransforms_; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void KillAppearTweens();

    Ref<RectTransform> safeAreaTransform_;
    Ref<CurrencyUIPanelSimple> coinsUI_;
    Ref<VerticalLayoutGroup> layout_;
    Ref<RectTransform> content_;
    Ref<Button> closeButton_;
    std::vector<TweenCase> appearTweenCases_;
    std::vector<Ref<GameObject>> offersTransforms_;
    TweenCase closeTween_;
    bool initialised_ = false;
};

}  // namespace Lumora
