/*
 * Runs the start page: it animates the play prompt, the coins label and the store button, and
 * turns presses into starting a level or opening the store. Init wires the counter and the buttons
 * once, while the upgrades panel is initialised later, in Start. A show reports the page opened at
 * once, with its animations still running. The prompt moves from a push to a pulse, two tweens on
 * one transform's scale, so the methods that show or hide it stop both before writing a new scale.
 */
#include "ui/UIMainMenu.h"

#include "core/audio/AudioController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/CurrencyUIPanelSimple.h"
#include "core/ui/NotchSaveArea.h"
#include "core/ui/UIController.h"
#include "game/flow/GameController.h"
#include "game/flow/IHostAdBridge.h"
#include "game/flow/UILevelNumberText.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIStore.h"
#include "ui/UIUpgradesPanel.h"

namespace Lumora {

namespace {

constexpr float kCoinsScale = 1.1f;
constexpr float kScaleDuration = 0.5f;
constexpr float kPromptPush = 1.2f;
constexpr float kPromptPulse = 1.05f;
constexpr float kPulseSwing = 0.9f;

}  // namespace

void UIMainMenu::Describe(FieldBuilder<UIMainMenu>& fields) {
    fields.Field("STORE_AD_RIGHT_OFFSET_X", &UIMainMenu::STORE_AD_RIGHT_OFFSET_X)
        .Field("safeAreaRectTransform", &UIMainMenu::safeAreaRectTransform_)
        .Field("playButton", &UIMainMenu::playButton_)
        .Field("tapToPlayRect", &UIMainMenu::tapToPlayRect_)
        .Field("coinsLabelScalable", &UIMainMenu::coinsLabelScalableObject_)
        .Field("coinsPanel", &UIMainMenu::coinsPanel_)
        .Field("storeButton", &UIMainMenu::storeButton_)
        .Field("upgradesPanel", &UIMainMenu::upgradesPanel_)
        .Field("pauseBtn", &UIMainMenu::pauseBtn_);
}

void UIMainMenu::Init() {
    if (bound_) return;
    bound_ = true;
    if (CurrencyUIPanelSimple* coins = coinsPanel_.Get()) coins->Init();
    if (GameObject* coinsLabel = coinsLabelScalableObject_.Get()) coinsLabelScalable_ = UIScaleAnimation(*coinsLabel);
    storeButton_.Init(STORE_AD_RIGHT_OFFSET_X);
    // Handles, not `this`: the buttons may outlive the page.
    const Ref<UIMainMenu> page(this);
    if (Button* store = storeButton_.GetButton()) {
        store->onClick.AddListener([page] {
            if (UIMainMenu* menu = page.Get()) menu->StoreButton();
        });
    }
    if (Button* play = playButton_.Get()) {
        play->onClick.AddListener([page] {
            if (UIMainMenu* menu = page.Get()) menu->TapToPlayButton();
        });
    } else {
        Log::Error("[UIMainMenu]: \"" + GetGameObject().GetPath() + "\" has no play button assigned");
    }
    NotchSaveArea::RegisterRectTransform(safeAreaRectTransform_.Get());
}

void UIMainMenu::Start() {
    if (UIUpgradesPanel* upgrades = upgradesPanel_.Get()) upgrades->Init();
}

void UIMainMenu::PlayShowAnimation() {
    // A slide-in still pending from an earlier showing would otherwise bring the store button in
    // too early in this one.
    TweenExtensions::KillActive(showHideStoreAdButtonDelayTweenCase_);
    storeButton_.Hide(true);
    ShowTapToPlay(false);
    coinsLabelScalable_.Show(kCoinsScale, kScaleDuration, 0.0f, false);
    UILevelNumberText::Show(false);
    showHideStoreAdButtonDelayTweenCase_ = Tween::DelayedCall(kStoreSlideInDelay, [page = Ref<UIMainMenu>(this)] {
        if (UIMainMenu* menu = page.Get()) menu->storeButton_.Show(false);
    });
    UIController::OnPageOpened(*this);
}

void UIMainMenu::PlayHideAnimation() {
    // A hide within the delay would otherwise be followed by the store button sliding in after the
    // page has closed.
    TweenExtensions::KillActive(showHideStoreAdButtonDelayTweenCase_);
    // The prompt, label and store button go at once because the page is reported closed in this
    // same call, which leaves no time for an animation.
    HideTapToPlayText(true);
    coinsLabelScalable_.Hide(kCoinsScale, kScaleDuration, 0.0f, true);
    storeButton_.Hide(true);
    UIController::OnPageClosed(*this);
}

void UIMainMenu::ShowTapToPlay(bool immediately) {
    // Both tweens drive the prompt's scale; one left running would overwrite the value set below.
    TweenExtensions::KillActive(tapToPlayPingPong_);
    TweenExtensions::KillActive(tapToPlayPush_);
    RectTransform* prompt = tapToPlayRect_.Get();
    if (!prompt) return;
    Transform& transform = prompt->GetTransform();
    if (immediately) {
        // The immediate form skips the push and begins at 1, the scale the pulse starts from.
        transform.SetLocalScale(Vec3::One());
        StartTapToPlayPulse();
        return;
    }
    transform.SetLocalScale(Vec3::Zero());
    // From 0 the scale rises to 1.2 in 0.35 s and settles at 1 in another 0.2 s, so the prompt
    // overshoots before its pulse begins about 0.55 s in.
    tapToPlayPush_ = Tween::DOPushScale(transform, kPromptPush, 1.0f, 0.35f, 0.2f, Ease::CubicOut, Ease::CubicIn);
    // Starting the pulse on completion keeps the two tweens from writing the same scale at once.
    tapToPlayPush_.OnComplete([page = Ref<UIMainMenu>(this)] {
        if (UIMainMenu* menu = page.Get()) menu->StartTapToPlayPulse();
    });
}

void UIMainMenu::HideTapToPlayText(bool immediately) {
    TweenExtensions::KillActive(tapToPlayPingPong_);
    TweenExtensions::KillActive(tapToPlayPush_);
    RectTransform* prompt = tapToPlayRect_.Get();
    if (!prompt) return;
    Transform& transform = prompt->GetTransform();
    if (immediately) {
        transform.SetLocalScale(Vec3::Zero());
        return;
    }
    // The prompt swells to 1.2 in 0.2 s, then shrinks to 0 in 0.35 s. No completion is attached,
    // so no pulse follows.
    tapToPlayPush_ = Tween::DOPushScale(transform, kPromptPush, 0.0f, 0.2f, 0.35f, Ease::CubicOut, Ease::CubicIn);
}

void UIMainMenu::StartTapToPlayPulse() {
    TweenExtensions::KillActive(tapToPlayPingPong_);
    RectTransform* prompt = tapToPlayRect_.Get();
    if (!prompt) return;
    // Unscaled time lets the pulse go on while the game's time scale is 0.
    tapToPlayPingPong_ = Tween::DOPingPongScale(prompt->GetTransform(), 1.0f, kPromptPulse, kPulseSwing, Ease::QuadIn,
                                                Ease::QuadOut, 0.0f, /*unscaledTime=*/true);
}

void UIMainMenu::TapToPlayButton() {
    // The press that starts a level is heard like every other button.
    AudioController::PlaySound(AudioController::GetAudioClips().buttonSound);
    // The host is told before the level starts; without a bridge this step is skipped and the
    // level starts all the same.
    if (IHostAdBridge* ads = IHostAdBridge::Ins(GetWorld())) ads->StartGame();
    if (GameObject* pause = pauseBtn_.Get()) pause->SetActive(true);
    GameController::StartLevel();
}

void UIMainMenu::StoreButton() {
    UIController::ShowPage<UIStore>();
    AudioController::PlaySound(AudioController::GetAudioClips().buttonSound);
}

void UIMainMenu::AddCoinsButton() { StoreButton(); }

void UIMainMenu::OnDestroy() {
    TweenExtensions::KillActive(tapToPlayPingPong_);
    TweenExtensions::KillActive(tapToPlayPush_);
    TweenExtensions::KillActive(showHideStoreAdButtonDelayTweenCase_);
    coinsLabelScalable_.Kill();
    storeButton_.Kill();
}

}  // namespace Lumora
