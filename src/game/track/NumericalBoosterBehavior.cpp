/*
 * Holds an operation and a value taken from the level record, shows them on the booster's panel
 * and turns them into a stat change for the squad. OnInit fills both before the visuals and the
 * label are drawn from them. Apply reads the same two members, so a change made by RevertOperation
 * beforehand counts.
 */
#include "game/track/NumericalBoosterBehavior.h"

#include "game/squad/BoosterHelper.h"
#include "game/squad/PlayerBehavior.h"
#include "game/squad/StatModifier.h"
#include "game/track/NumericalGateBehavior.h"

namespace Lumora {

void NumericalBoosterBehavior::Describe(FieldBuilder<NumericalBoosterBehavior>& fields) {
    DescribeBase(fields);
    fields.Field("valueText", &NumericalBoosterBehavior::valueText_)
        .Field("positiveVisuals", &NumericalBoosterBehavior::positiveVisuals_)
        .Field("negativeVisuals", &NumericalBoosterBehavior::negativeVisuals_);
}

void NumericalBoosterBehavior::OnInit(const BoosterLevelData& data) {
    operationType_ = data.GetOperationType();
    value_ = data.GetNumericalValue();
    BoosterBehavior::OnInit(data);
    UpdateVisuals();
    UpdateText();
}

// Goes by the operation alone; the sign of value_ plays no part.
bool NumericalBoosterBehavior::IsPositive() const {
    return operationType_ == OperationType::Plus || operationType_ == OperationType::Multiply;
}

float NumericalBoosterBehavior::ApplyBoosterToValue(float oldValue) const {
    return BoosterHelper::ApplyBoosterToValue(operationType_, oldValue, value_);
}

// Switches the operation and nothing else: value_ stays, and the panel keeps its old look and
// label until UpdateVisuals and UpdateText are called. Plus 3 becomes Minus 3.
void NumericalBoosterBehavior::RevertOperation() { operationType_ = BoosterHelper::RevertOperation(operationType_); }

void NumericalBoosterBehavior::UpdateVisuals() {
    const bool positive = IsPositive();
    if (GameObject* visuals = positiveVisuals_.Get()) visuals->SetActive(positive);
    if (GameObject* visuals = negativeVisuals_.Get()) visuals->SetActive(!positive);
}

std::string NumericalBoosterBehavior::GetValueText() const {
    return BoosterHelper::GetSymbol(operationType_) + NumericalGateBehavior::FormatOneDecimal(value_);
}

void NumericalBoosterBehavior::UpdateText() {
    if (Text* text = valueText_.Get()) text->SetText(GetValueText());
}

// Health goes straight to AddHealth, while the other three stats are registered as modifiers on
// the player. Without a record, or with another booster type, nothing happens.
void NumericalBoosterBehavior::Apply(PlayerBehavior& player) {
    const BoosterLevelData* data = GetBoosterData();
    if (!data) return;
    const StatModifier modifier(operationType_, value_);
    switch (data->GetBoosterType()) {
        case BoosterType::Health: player.AddHealth(modifier); break;
        case BoosterType::Damage: player.RegisterDamageModifier(modifier); break;
        case BoosterType::FireRate: player.RegisterFireRateModifier(modifier); break;
        case BoosterType::Range: player.RegisterRangeModifier(modifier); break;
        default: break;
    }
}

}  // namespace Lumora
