/*
 * Runs a price button from setup to purchase. Init stores the price, fills the icon and label, and
 * on its first call subscribes to currency changes and to the click. Each change leads to Redraw,
 * which sets the look and the interactable state from IsAffordable. A click asks IsAffordable
 * again, takes the price and raises Purchased. The two subscription ids are kept so that OnDestroy
 * can end both.
 */
#include "game/economy/UICurrencyButton.h"

#include "core/audio/AudioController.h"
#include "core/haptics/Haptic.h"
#include "game/economy/CurrencyHelper.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Lumora {
namespace {

// Replaces only the alpha, so the graphic's red, green and blue stay as they were.
void SetAlpha(Graphic* graphic, float alpha) {
    if (!graphic) return;
    Color color = graphic->GetColor();
    color.a = alpha;
    graphic->SetColor(color);
}

}  // namespace

void UICurrencyButton::Describe(FieldBuilder<UICurrencyButton>& fields) {
    fields.Field("button", &UICurrencyButton::button_)
        .Field("background", &UICurrencyButton::background_)
        .Field("icon", &UICurrencyButton::icon_)
        .Field("text", &UICurrencyButton::text_)
        .Field("activeColor", &UICurrencyButton::activeColor_)
        .Field("disabledColor", &UICurrencyButton::disabledColor_)
        .Field("activeSprite", &UICurrencyButton::activeSprite_)
        .Field("disabledSprite", &UICurrencyButton::disabledSprite_);
}

void UICurrencyButton::Init(int32_t price, CurrencyType currencyType) {
    price_ = price;
    currencyType_ = currencyType;
    Currency* currency = CurrencyController::GetCurrency(currencyType);
    if (Image* icon = icon_.Get(); icon && currency) icon->SetSprite(currency->Icon());
    if (Text* text = text_.Get(); text && currency) text->SetText(CurrencyHelper::Format(currency->Amount()));

    // Init may run again with another price or currency. The flag keeps the listeners from being
    // added twice, which would make one click pay twice.
    if (!initialised_) {
        initialised_ = true;
        // Handles, not `this`: a change or click after the button is gone must not reach it.
        Ref<UICurrencyButton> self(this);
        currencySubscription_ = CurrencyController::SubscribeGlobalCallback([self](Currency&, int32_t) {
            if (UICurrencyButton* button = self.Get()) button->Redraw();
        });
        if (Button* button = button_.Get()) {
            clickSubscription_ = button->onClick.AddListener([self] {
                if (UICurrencyButton* currencyButton = self.Get()) currencyButton->OnClick();
            });
        }
    }
    // Needed on every Init: a new price can change what is affordable without any currency change
    // to trigger a redraw.
    Redraw();
}

bool UICurrencyButton::IsAffordable() const {
    // The order matters: before the currencies are initialised the button reads as unaffordable
    // and the balance is not asked for.
    return CurrencyController::IsInitialized() && CurrencyController::HasAmount(currencyType_, price_);
}

void UICurrencyButton::Redraw() {
    const bool affordable = IsAffordable();
    if (Button* button = button_.Get()) button->SetInteractable(affordable);
    const float alpha = affordable ? 1.0f : kDisabledAlpha;
    SetAlpha(text_.Get(), alpha);
    SetAlpha(icon_.Get(), alpha);
    if (Image* background = background_.Get()) {
        if (!activeSprite_.empty() && !disabledSprite_.empty()) {
            background->SetSprite(affordable ? activeSprite_ : disabledSprite_);
        } else {
            background->SetColor(affordable ? activeColor_ : disabledColor_);
        }
    }
}

void UICurrencyButton::OnClick() {
    Haptic::Play(Haptic::HAPTIC_LIGHT);
    const AudioClip& sound = AudioController::GetAudioClips().buttonSound;
    if (sound.IsValid()) AudioController::PlaySound(sound);
    if (!IsAffordable()) return;
    // Purchased depends on the payment itself, so listeners never hear of a price that was not
    // taken.
    if (CurrencyController::Substract(currencyType_, price_)) Purchased.Invoke();
}

void UICurrencyButton::StopListening() {
    // An id of 0 means not subscribed. Both ids are reset, so a second call does nothing.
    if (currencySubscription_ != 0) CurrencyController::UnsubscribeGlobalCallback(currencySubscription_);
    currencySubscription_ = 0;
    if (Button* button = button_.Get(); button && clickSubscription_ != 0) button->onClick.RemoveListener(clickSubscription_);
    clickSubscription_ = 0;
}

void UICurrencyButton::OnDestroy() { StopListening(); }

}  // namespace Lumora
