/*
 * Binds the content names of a float upgrade and its stages to their members, and scales the stage
 * values for developers.
 */
#include "game/economy/FloatUpgrade.h"

#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void FloatUpgradeStage::Describe(FieldBuilder<FloatUpgradeStage>& fields) {
    fields.Field("price", &FloatUpgradeStage::price)
        .Field("currencyType", &FloatUpgradeStage::currencyType)
        .Field("previewSprite", &FloatUpgradeStage::previewSprite)
        .Field("value", &FloatUpgradeStage::value);
}

void FloatUpgrade::Describe(FieldBuilder<FloatUpgrade>& fields) { Upgrade::DescribeBase(fields); }

void FloatUpgrade::UpdateValuesDev() {
    // Runs over dropped stages too, and repeated calls add up: 1.25 becomes 2.5, then 5.
    for (Stage& stage : MutableStages()) stage.value *= 2.0f;
}

}  // namespace Lumora
