#pragma once

#include "game/records/OperationType.h"
#include "game/squad/BoosterHelper.h"

#include <vector>

namespace Lumora {

// One registered change of a stat: an operation and its operand. Gates and boosters make one
// when they apply and hand it to the squad, whose lists keep them for the level.
class StatModifier {
public:
    StatModifier() = default;
    StatModifier(OperationType operationType, float modifier) : operationType_(operationType), modifier_(modifier) {}

    static StatModifier Plus(float modifier) { return {OperationType::Plus, modifier}; }
    static StatModifier Multiply(float modifier) { return {OperationType::Multiply, modifier}; }

    OperationType GetOperationType() const { return operationType_; }
    float GetModifier() const { return modifier_; }

    float ApplyValue(float initialValue) const {
        return BoosterHelper::ApplyBoosterToValue(operationType_, initialValue, modifier_);
    }

    // The modifiers applied in list order over `startValue`: order matters (x2 then +5 is not +5
    // then x2).
    static float Fold(const std::vector<StatModifier>& modifiers, float startValue) {
        float value = startValue;
        for (const StatModifier& modifier : modifiers) value = modifier.ApplyValue(value);
        return value;
    }

private:
    OperationType operationType_ = OperationType::Plus;
    float modifier_ = 0.0f;
};

}  // namespace Lumora
