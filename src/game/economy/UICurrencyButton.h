#pragma once

#include "core/types/SimpleCallback.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/CurrencyType.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>

namespace Lumora {

template <class T>
class FieldBuilder;
class Button;
class Image;
class Text;

// A price button: shows the currency's icon and the balance, is interactable only while the
// balance covers the price (checked again at every currency change), and on a click takes the
// price and raises Purchased. Authored:
//     { "type": "UICurrencyButton", "button": ":Button", "background": ":Image",
//       "icon": "Icon:Image", "text": "Label:Text",
//       "activeColor": [1, 1, 1, 1], "disabledColor": [0.6, 0.6, 0.6, 1],
//       "activeSprite": "", "disabledSprite": "" }
// The background switches sprites when both are authored, colours otherwise.
class UICurrencyButton : public Component {
public:
    static constexpr float kDisabledAlpha = 0.6f;

    UICurrencyButton() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<UICurrencyButton>& fields);

    // Sets the price. The label shows the balance at this moment (it is not updated later).
    void Init(int32_t price, CurrencyType currencyType);

    // The click: the light haptic and the button sound, then the purchase if affordable.
    void OnClick();
    bool IsAffordable() const;
    void Redraw();

    SimpleCallback Purchased;

    int32_t Price() const { return price_; }
    CurrencyType GetCurrencyType() const { return currencyType_; }
    Button* GetButton() const { return button_.Get(); }

protected:
    void OnDestroy() override;

private:
    void StopListening();

    Ref<Button> button_;
    Ref<Image> background_;
    Ref<Image> icon_;
    Ref<Text> text_;
    Color activeColor_ = Color::White();
    Color disabledColor_{0.6f, 0.6f, 0.6f, 1.0f};
    std::string activeSprite_;
    std::string disabledSprite_;

    int32_t price_ = 0;
    CurrencyType currencyType_ = CurrencyType::Money;
    bool initialised_ = false;
    CurrencyController::GlobalCallbackId currencySubscription_ = 0;
    uint32_t clickSubscription_ = 0;
};

}  // namespace Lumora
