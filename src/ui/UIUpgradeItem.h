#pragma once

#include "core/tween/TweenCase.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/UpgradeType.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiCallback.h"

#include <cstdint>
#include <string>

namespace Lumora {

class Button;
class FloatUpgrade;
class Image;
class Text;
template <class T>
class FieldBuilder;

// One row of the upgrades panel: the upgrade's title, its current value, its icon, the price of
// the next stage with the currency's icon, and a buy button that is enabled only while the
// player can afford that price. Buying charges the price and moves the upgrade one stage up.
// The row follows every currency change and its upgrade's OnUpgraded; a row at the last stage
// hides and listens to nothing. A purchase answers at once: the row pulses, its value counts up
// from the old stage's to the new one's and the reward sound plays with the button's.
class UIUpgradeItem : public Component {
public:
    // Authored: titleText, valueText, costText (Text), upgradeIcon, currencyIcon, buttonImage
    // (Image), upgradeButton (Button), interactableButtonSprite, disabledButtonSprite (sprite
    // names), interactableButtonColor, disabledButtonColor (the button image's tint with each).
    static void Describe(FieldBuilder<UIUpgradeItem>& fields);

    // Binds the row to the upgrade of `upgradeType` (an unknown type is logged and hides it).
    void Init(UpgradeType upgradeType);
    void RefreshVisuals();
    // The buy button's click.
    void OnUpgradeButtonClicked();

    FloatUpgrade* GetUpgrade() const { return upgrade_; }
    // The purchase feedback runs (the pulse or the count).
    bool IsCelebrating() const { return pulseCase_.IsActive() || countCase_.IsActive(); }

    static constexpr float kPulseScale = 1.08f;
    static constexpr float kPulseUpSeconds = 0.1f;
    static constexpr float kPulseDownSeconds = 0.2f;
    static constexpr float kCountSeconds = 0.4f;
    bool IsAffordable() const { return affordable_; }

    // `value` rounded to two decimals (halves to even on the hundredths) in its shortest form:
    // 0.125 -> "0.12", 0.375 -> "0.38", 1.5 -> "1.5", 2 -> "2".
    static std::string FormatValue(float value);

protected:
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void HideRow();
    void PlayPurchaseFeedback(float fromValue, float toValue);

    Ref<Text> titleText_;
    Ref<Text> valueText_;
    Ref<Text> costText_;
    Ref<Image> upgradeIcon_;
    Ref<Image> currencyIcon_;
    Ref<Image> buttonImage_;
    Ref<Button> upgradeButton_;
    std::string interactableButtonSprite_;
    std::string disabledButtonSprite_;
    Color interactableButtonColor_{0.3f, 0.8f, 0.35f, 1.0f};
    Color disabledButtonColor_{0.55f, 0.55f, 0.6f, 1.0f};

    // Owned by the engine's upgrades registry, which keeps its upgrades while the engine lives.
    FloatUpgrade* upgrade_ = nullptr;
    bool affordable_ = false;
    uint32_t upgradedListener_ = 0;
    UiCallback::ListenerId clickListener_ = 0;
    CurrencyController::GlobalCallbackId currencyListener_ = 0;
    TweenCase pulseCase_;
    TweenCase countCase_;
};

}  // namespace Lumora
