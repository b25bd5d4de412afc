#pragma once

#include "game/records/LevelElementData.h"
#include "game/records/OperationType.h"
#include "game/track/GateBehavior.h"
#include "platform/math/Color.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace Lumora {

// A gate that changes a stat (damage, fire rate, bullet range, health) or the money balance by
// the operation shown on it. Marked to update on hit, it counts with every bullet (by its step
// times the gun's damage multiplier): Minus and Divide gates count down and flip to Plus and
// Multiply, Plus and Multiply gates count up, and multiplicative values never go below 1.
//
// Authored: the base fields, valueText, backImage, titleBackImage (may be absent),
// positiveVisuals, negativeVisuals, positiveBackColor, negativeBackColor, positiveTitleColor,
// negativeTitleColor; statText (may be absent: the changed stat's name in the player's language).
class NumericalGateBehavior : public GateBehavior {
public:
    static void Describe(FieldBuilder<NumericalGateBehavior>& fields);

    // The bullet's feedback, then UpdateValue(step × gunModifier) when the gate updates on hit.
    void GetHit(float damage, const Vec3& hitPoint, float gunModifier) override;
    void Apply(PlayerBehavior& player) override;

    // Moves the value by `step` towards the better side (see the class comment) and rewrites
    // the label.
    void UpdateValue(float step);
    // The operation's symbol and the value to one decimal, halves to even: "+2", "/1.5", "X1".
    virtual std::string GetValueText() const;
    virtual void UpdateText();
    void UpdateVisuals();

    // Plus and Multiply.
    bool IsPositive() const;
    // The operation and value as they stand now (after any hits).
    OperationType GetCurrentOperation() const { return operationType_; }
    float GetCurrentValue() const { return value_; }
    OperationType GetOperationType() const { return operationType_; }
    float GetValue() const { return value_; }
    bool GetUpdateOnHit() const { return updateOnHit_; }
    float GetStep() const { return step_; }

    // `value` to one decimal (× 10 rounded half to even, ÷ 10) in its shortest form: "2", "1.5".
    static std::string FormatOneDecimal(float value);
    // The string-table key of the stat a gate of `type` changes; empty for the other gates.
    static const char* StatKey(GateType type);

protected:
    void OnInit(const GateLevelData& data) override;
    void PlayParticle() override;

private:
    Ref<Text> valueText_;
    Ref<Text> statText_;
    Ref<Image> backImage_;
    Ref<Image> titleBackImage_;
    Ref<GameObject> positiveVisuals_;
    Ref<GameObject> negativeVisuals_;
    Color positiveBackColor_ = Color::White();
    Color negativeBackColor_ = Color::White();
    Color positiveTitleColor_ = Color::White();
    Color negativeTitleColor_ = Color::White();

    OperationType operationType_ = OperationType::Plus;
    float value_ = 0.0f;
    bool updateOnHit_ = false;
    float step_ = 0.0f;
};

}  // namespace Lumora
