#pragma once

#include "game/economy/Upgrade.h"

namespace Lumora {

template <class T>
class FieldBuilder;

struct FloatUpgradeStage : BaseUpgradeStage {
    float value = 0.0f;  // the stat at this stage

    float Value() const { return value; }

    static void Describe(FieldBuilder<FloatUpgradeStage>& fields);
};

// An upgrade of one number: the squad's base damage, fire rate or health. Authored:
//     { "upgradeType": "Damage", "title": "Damage",
//       "upgrades": [ { "price": 0, "currencyType": "Money", "previewSprite": "icon_damage", "value": 1 },
//                     { "price": 50, "value": 1.25 } ] }
class FloatUpgrade : public Upgrade<FloatUpgradeStage> {
public:
    using Stage = FloatUpgradeStage;

    static void Describe(FieldBuilder<FloatUpgrade>& fields);

    void Initialise() override {}

    // The current stage's value (with GetCurrentStage's range correction); 0 without stages.
    float GetCurrentValue() {
        const Stage* stage = GetCurrentStage();
        return stage ? stage->value : 0.0f;
    }

    // Developer operation: doubles every stage's value.
    void UpdateValuesDev();
};

}  // namespace Lumora
