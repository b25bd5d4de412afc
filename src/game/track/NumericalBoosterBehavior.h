#pragma once

#include "game/records/LevelElementData.h"
#include "game/records/OperationType.h"
#include "game/track/BoosterBehavior.h"
#include "platform/ui/Text.h"

#include <string>

namespace Lumora {

// A booster that changes a stat (health, damage, fire rate, range) by the operation shown on it.
//
// Authored: the base fields, valueText, positiveVisuals, negativeVisuals (each may be absent).
class NumericalBoosterBehavior : public BoosterBehavior {
public:
    static void Describe(FieldBuilder<NumericalBoosterBehavior>& fields);

    void Apply(PlayerBehavior& player) override;

    // `oldValue` with this booster's operation applied (unchanged for an unknown operation).
    float ApplyBoosterToValue(float oldValue) const;
    // Plus <-> Minus, Multiply <-> Divide, in place.
    void RevertOperation();

    virtual void UpdateVisuals();
    // The operation's symbol and the value to one decimal, as on numerical gates.
    virtual std::string GetValueText() const;
    virtual void UpdateText();

    // Plus and Multiply.
    bool IsPositive() const;
    OperationType GetOperationType() const { return operationType_; }
    float GetValue() const { return value_; }

protected:
    void OnInit(const BoosterLevelData& data) override;

private:
    Ref<Text> valueText_;
    Ref<GameObject> positiveVisuals_;
    Ref<GameObject> negativeVisuals_;
    OperationType operationType_ = OperationType::Plus;
    float value_ = 0.0f;
};

}  // namespace Lumora
