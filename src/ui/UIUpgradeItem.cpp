/*
 * Ties a row to one upgrade, keeps its labels, icons and buy button up to date, and carries out
 * the purchase. Init looks the upgrade up, draws the row and then subscribes to the upgrade, the
 * button and the currencies. Upgrade and currency changes lead back to RefreshVisuals, or to
 * hiding the row once no stage is left. A click charges the price and raises the stage, which may
 * hide the row, so the click handler looks at it again before it plays the feedback.
 */
#include "ui/UIUpgradeItem.h"

#include "core/audio/AudioController.h"
#include "core/strings/StringTable.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "game/economy/FloatUpgrade.h"
#include "game/economy/UpgradesController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <cstdlib>

namespace Lumora {

void UIUpgradeItem::Describe(FieldBuilder<UIUpgradeItem>& fields) {
    fields.Field("titleText", &UIUpgradeItem::titleText_)
        .Field("valueText", &UIUpgradeItem::valueText_)
        .Field("costText", &UIUpgradeItem::costText_)
        .Field("upgradeIcon", &UIUpgradeItem::upgradeIcon_)
        .Field("currencyIcon", &UIUpgradeItem::currencyIcon_)
        .Field("buttonImage", &UIUpgradeItem::buttonImage_)
        .Field("upgradeButton", &UIUpgradeItem::upgradeButton_)
        .Field("interactableButtonSprite", &UIUpgradeItem::interactableButtonSprite_)
        .Field("disabledButtonSprite", &UIUpgradeItem::disabledButtonSprite_)
        .Field("interactableButtonColor", &UIUpgradeItem::interactableButtonColor_)
        .Field("disabledButtonColor", &UIUpgradeItem::disabledButtonColor_);
}

std::string UIUpgradeItem::FormatValue(float value) {
    // nearbyint rounds halves to even in the default rounding mode.
    const long long hundredths = static_cast<long long>(std::nearbyint(value * 100.0f));
    const long long magnitude = std::llabs(hundredths);
    // The sign comes from the rounded hundredths, because the whole part can lose it: -0.25 gives
    // -25, whose whole part is 0, and still reads "-0.25". A value that rounds to 0, such as
    // -0.001, gets no sign.
    std::string text = (hundredths < 0 ? "-" : "") + std::to_string(magnitude / 100);
    const long long cents = magnitude % 100;
    if (cents != 0) {
        text += '.';
        // The tenths digit is written even when it is 0, the hundredths digit only when it is not:
        // 105 becomes "1.05" and 150 becomes "1.5".
        text += static_cast<char>('0' + cents / 10);
        if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
    }
    return text;
}

void UIUpgradeItem::Init(UpgradeType upgradeType) {
    // Has to precede the new lookup: the old listener can be removed only through the old
    // `upgrade_` pointer.
    Unsubscribe();
    upgrade_ = UpgradesController::GetUpgrade<FloatUpgrade>(upgradeType);
    if (!upgrade_) {
        HideRow();  // the controller has logged why
        return;
    }
    // Without a next stage there is no price to offer. Returning before Subscribe keeps a hidden
    // row free of listeners.
    if (!upgrade_->GetNextStage()) {
        HideRow();
        return;
    }
    RefreshVisuals();
    Subscribe();
}

void UIUpgradeItem::Subscribe() {
    const Ref<UIUpgradeItem> row(this);
    upgradedListener_ = upgrade_->OnUpgraded.AddListener([row] {
        UIUpgradeItem* self = row.Get();
        if (!self || !self->upgrade_) return;
        if (self->upgrade_->GetNextStage()) {
            self->RefreshVisuals();
        } else {
            // This removes the very listener that is running, so the code after it uses the local
            // `self` and no longer the captured `row`.
            self->Unsubscribe();
            self->HideRow();
        }
    });
    if (Button* button = upgradeButton_.Get()) {
        clickListener_ = button->onClick.AddListener([row] {
            if (UIUpgradeItem* self = row.Get()) self->OnUpgradeButtonClicked();
        });
    }
    currencyListener_ = CurrencyController::SubscribeGlobalCallback([row](Currency&, int32_t) {
        if (UIUpgradeItem* self = row.Get()) self->RefreshVisuals();
    });
}

// Each id goes back to 0, which stands for not subscribed, so a repeated call does nothing;
// OnDestroy may follow the call made at the last stage. `upgrade_` itself stays set.
void UIUpgradeItem::Unsubscribe() {
    if (upgrade_ && upgradedListener_ != 0) upgrade_->OnUpgraded.RemoveListener(upgradedListener_);
    upgradedListener_ = 0;
    if (clickListener_ != 0) {
        if (Button* button = upgradeButton_.Get()) button->onClick.RemoveListener(clickListener_);
        clickListener_ = 0;
    }
    if (currencyListener_ != 0) CurrencyController::UnsubscribeGlobalCallback(currencyListener_);
    currencyListener_ = 0;
}

// Nothing in this class switches the row on again, so binding a hidden row to another upgrade
// leaves it hidden until its owner activates it.
void UIUpgradeItem::HideRow() { GetGameObject().SetActive(false); }

void UIUpgradeItem::RefreshVisuals() {
    if (!upgrade_) return;
    const FloatUpgradeStage* next = upgrade_->GetNextStage();
    const FloatUpgradeStage* current = upgrade_->GetCurrentStage();
    if (!next || !current) return;
    // Upgrades are authored with English titles; the string table names them in the player's language.
    if (Text* title = titleText_.Get()) title->SetText(Strings::Get("upgrade." + upgrade_->Title()));
    const int32_t price = next->Price();
    if (Text* cost = costText_.Get()) cost->SetText(std::to_string(price));
    // While a purchase counts the value up, the count owns the label.
    if (Text* value = valueText_.Get(); value && !countCase_.IsActive()) value->SetText(FormatValue(current->Value()));
    if (Image* icon = upgradeIcon_.Get()) icon->SetSprite(current->PreviewSprite());
    // The price is the next stage's, but its currency is read from the current stage.
    // OnUpgradeButtonClicked pairs them the same way; if the two differed, the button could be
    // enabled for a purchase that the click then refuses.
    const CurrencyType currencyType = current->GetCurrencyType();
    if (Image* icon = currencyIcon_.Get()) {
        if (Currency* currency = CurrencyController::GetCurrency(currencyType)) icon->SetSprite(currency->Icon());
    }
    affordable_ = CurrencyController::HasAmount(currencyType, price);
    if (Button* button = upgradeButton_.Get()) button->SetEnabled(affordable_);
    if (Image* image = buttonImage_.Get()) {
        image->SetSprite(affordable_ ? interactableButtonSprite_ : disabledButtonSprite_);
        image->SetColor(affordable_ ? interactableButtonColor_ : disabledButtonColor_);
    }
}

void UIUpgradeItem::OnUpgradeButtonClicked() {
    Log::Info("Upgrade");
    if (upgrade_) {
        const FloatUpgradeStage* next = upgrade_->GetNextStage();
        const FloatUpgradeStage* current = upgrade_->GetCurrentStage();
        if (next && current) {
            const int32_t price = next->Price();
            const CurrencyType currencyType = current->GetCurrencyType();
            // Asked again at the click, because `affordable_` only holds the answer of the last
            // refresh.
            if (CurrencyController::HasAmount(currencyType, price)) {
                // Read before UpgradeStage, after which the current stage is the new one: going
                // from 1.5 to 2, the count needs 1.5 as its start.
                const float before = current->Value();
                CurrencyController::Substract(currencyType, price);
                upgrade_->UpgradeStage();
                // A row hidden at the last stage has nothing left to show.
                const FloatUpgradeStage* now = upgrade_ ? upgrade_->GetCurrentStage() : nullptr;
                if (now && GetGameObject().IsActiveSelf()) PlayPurchaseFeedback(before, now->Value());
            }
        }
    }
    // Stands outside the checks, so a click that buys nothing is heard as well.
    AudioController::PlaySound(AudioController::GetAudioClips().buttonSound);
}

void UIUpgradeItem::PlayPurchaseFeedback(float fromValue, float toValue) {
    // A second purchase can arrive during the first one's feedback. Both tweens stop and the scale
    // returns to 1, or the new pulse would start from a half-grown row.
    TweenExtensions::KillActive(pulseCase_);
    TweenExtensions::KillActive(countCase_);
    Transform& row = GetTransform();
    row.SetLocalScale(Vec3::One());
    // Unscaled: the menu's feedback must not wait on the game's time scale.
    pulseCase_ = Tween::DOPushScale(row, kPulseScale, 1.0f, kPulseUpSeconds, kPulseDownSeconds, Ease::QuadOut, Ease::QuadIn,
                                    0.0f, /*unscaledTime=*/true);
    // A refresh set off by the upgrade may already have written the new value, as no count was
    // active to hold it back. The label returns to the old value before the count starts.
    if (Text* value = valueText_.Get()) value->SetText(FormatValue(fromValue));
    const Ref<Text> label = valueText_;
    countCase_ = Tween::DoFloat(
        fromValue, toValue, kCountSeconds,
        [label](float shown) {
            if (Text* text = label.Get()) text->SetText(FormatValue(shown));
        },
        0.0f, /*unscaledTime=*/true);
    AudioController::PlaySound(AudioController::GetAudioClips().reward);
}

void UIUpgradeItem::OnDestroy() {
    TweenExtensions::KillActive(pulseCase_);
    TweenExtensions::KillActive(countCase_);
    // The upgrade lives on in its registry after the row is gone, so the row takes its listeners
    // away itself.
    Unsubscribe();
}

}  // namespace Lumora
