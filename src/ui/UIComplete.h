#pragma once

#include "core/tween/TweenCase.h"
#include "core/ui/UIFadeAnimation.h"
#include "core/ui/UIPage.h"
#include "core/ui/UIScaleAnimation.h"
#include "platform/scene/Ref.h"
#include "platform/ui/IClickActionReceiver.h"

#include <cstdint>
#include <functional>

namespace Lumora {

class Button;
class CurrencyUIPanelSimple;
class GameObject;
class Image;
class RectTransform;
class Text;
template <class T>
class FieldBuilder;

// The page shown when a level is completed. It counts the level's reward up on its reward line
// ("+0" to "+50" in 0.3 s, truncated), flies ten coins into the counter and credits the reward
// when the first one lands; then it offers the multiply control (a reward video that credits
// three times the reward on top, once per showing) and, 1.5 s later, the no-thanks control that
// returns to the menu once the page has closed. Closed before the coins have landed, it credits
// what was earned (the reward, a watched video's bonus) at once. The page keeps its own
// displayed flag and does not report itself opened.
// A layout's buttons can run MultiplyRewardButton, NoThanksButton and HomeButton as click
// actions.
class UIComplete : public UIPage, public IClickActionReceiver {
public:
    static constexpr const char* NO_THANKS_TEXT = "不，谢谢";
    static constexpr const char* CONTINUE_TEXT = "继续";
    // The captions' keys in the string table (the texts above are the default language's).
    static constexpr const char* NO_THANKS_KEY = "common.no_thanks";
    static constexpr const char* CONTINUE_KEY = "common.continue";
    static constexpr int kRewardMultiplier = 3;
    static constexpr int kCoinsFlown = 10;
    static constexpr float kShowFadeDuration = 0.3f;
    static constexpr float kHideDuration = 0.25f;
    static constexpr float kCountDuration = 0.3f;
    static constexpr float kControlFadeDuration = 0.4f;
    static constexpr float kNoThanksAppearDelay = 1.5f;

    // The key of the money icon cloud: the hash of "Money".
    static int32_t CoinsHash();

    // Authored: safeAreaRectTransform (RectTransform), backgroundFade, levelCompleteLabel,
    // rewardLabel, coinsPanelScalable (objects), rewardCurrencyIcon (Image), rewardAmountText,
    // noThanksButtonText (Text), coinsPanelUI (CurrencyUIPanelSimple), multiplyRewardButton,
    // noThanksButton (Button; each fades through a canvas group on its object).
    static void Describe(FieldBuilder<UIComplete>& fields);

    void Init() override;
    void PlayShowAnimation() override;
    void PlayHideAnimation() override;

    // Scales the reward line in and counts its amount up from 0 over `duration` (scaled time),
    // or writes it at once; then runs onCompleted.
    void ShowRewardLabel(float rewardAmounts, bool immediately, float duration, std::function<void()> onCompleted);
    // Asks for a reward video whose reward multiplies the level's reward.
    void MultiplyRewardButton();
    // Hides this page and returns to the menu (with the next level) once it has closed.
    void NoThanksButton();
    // The button sound only; for a control of the layout.
    void HomeButton();

    int32_t GetCurrentReward() const { return currentReward_; }
    bool IsRewardMultiplied() const { return multiplied_; }

    bool HasClickAction(std::string_view action) const override;
    bool RunClickAction(std::string_view action) override;

protected:
    void OnDestroy() override;

private:
    void StepA();
    void StepB();
    void StepC();
    // Adds the level's reward to the money, once per showing.
    void CreditReward();
    // The reward, then a multiplied bonus that has not landed yet.
    void CreditPending();
    void OnMultiplyRewarded();
    // Flies the coins from the reward line to the counter; onFirstArrived runs once.
    void FlyCoins(std::function<void()> onFirstArrived);
    void SetInteractable(const Ref<Button>& button, bool interactable);
    void KillTweens();

    Ref<RectTransform> safeAreaRectTransform_;
    Ref<GameObject> backgroundFadeObject_;
    Ref<GameObject> levelCompleteLabelObject_;
    Ref<GameObject> rewardLabelObject_;
    Ref<Image> rewardCurrencyIcon_;
    Ref<Text> rewardAmountText_;
    Ref<GameObject> coinsPanelScalableObject_;
    Ref<CurrencyUIPanelSimple> coinsPanelUI_;
    Ref<Button> multiplyRewardButton_;
    Ref<Button> noThanksButton_;
    Ref<Text> noThanksButtonText_;
    Ref<RectTransform> coinLayer_;  // where the coins fly: over the backdrop, under the texts

    UIFadeAnimation backgroundFade_;
    UIScaleAnimation levelCompleteLabel_;
    UIScaleAnimation rewardLabel_;
    UIScaleAnimation coinsPanelScalable_;
    UIFadeAnimation multiplyRewardButtonFade_;
    UIFadeAnimation noThanksButtonFade_;
    TweenCase noThanksAppearTween_;
    TweenCase countCase_;
    TweenCase pushCase_;
    TweenCase closeCase_;

    int32_t currentReward_ = 0;
    // A showing's multiply pays once, however often the host reports a reward.
    bool multiplied_ = false;
    bool rewardCredited_ = false;
    int32_t pendingBonus_ = 0;  // a multiply's bonus, from the video's report until it lands
    bool closing_ = false;  // hidden, waiting for its close
    bool bound_ = false;
};

}  // namespace Lumora
