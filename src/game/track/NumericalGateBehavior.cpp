/*
 * Keeps a gate's current operation and value, lets bullets improve them, and applies the result to
 * the squad or the money balance. OnInit copies the starting state from the level record. From
 * then on GetHit feeds UpdateValue, which may flip the operation and redraws the panel to match.
 * Apply takes the stat from the record but the operation and value from the members, so the squad
 * gets what the label's numbers stand for after the last hit.
 */
#include "game/track/NumericalGateBehavior.h"

#include "core/strings/StringTable.h"
#include "game/economy/CurrencyController.h"
#include "game/squad/BoosterHelper.h"
#include "game/squad/PlayerBehavior.h"
#include "game/squad/StatModifier.h"

#include <cmath>
#include <cstdlib>

namespace Lumora {

void NumericalGateBehavior::Describe(FieldBuilder<NumericalGateBehavior>& fields) {
    DescribeBase(fields);
    fields.Field("valueText", &NumericalGateBehavior::valueText_)
        .Field("backImage", &NumericalGateBehavior::backImage_)
        .Field("titleBackImage", &NumericalGateBehavior::titleBackImage_)
        .Field("positiveVisuals", &NumericalGateBehavior::positiveVisuals_)
        .Field("negativeVisuals", &NumericalGateBehavior::negativeVisuals_)
        .Field("positiveBackColor", &NumericalGateBehavior::positiveBackColor_)
        .Field("negativeBackColor", &NumericalGateBehavior::negativeBackColor_)
        .Field("positiveTitleColor", &NumericalGateBehavior::positiveTitleColor_)
        .Field("negativeTitleColor", &NumericalGateBehavior::negativeTitleColor_)
        .Field("statText", &NumericalGateBehavior::statText_);
}

void NumericalGateBehavior::OnInit(const GateLevelData& data) {
    operationType_ = data.GetOperationType();
    value_ = data.GetNumericalValue();
    updateOnHit_ = data.GetUpdateOnHit();
    step_ = data.GetStep();
    if (Text* text = statText_.Get()) {
        const char* key = StatKey(data.GetGateType());
        // StatKey returns an empty string, not null, for gates without a stat, so reading its
        // first character is valid. Setting empty text then clears a name left from an earlier use
        // of the panel.
        text->SetText(*key ? Strings::Get(key) : std::string());
    }
    // Needed here because UpdateValue redraws the visuals only when the operation flips.
    UpdateVisuals();
    UpdateText();
    // Normalises an authored Minus 0, Divide below 1 or Multiply below 1.
    UpdateValue(0.0f);
}

const char* NumericalGateBehavior::StatKey(GateType type) {
    switch (type) {
        case GateType::Damage: return "stat.damage";
        case GateType::FireRate: return "stat.fire_rate";
        case GateType::Range: return "stat.range";
        case GateType::Health: return "stat.health";
        case GateType::Money: return "stat.money";
        default: return "";
    }
}

bool NumericalGateBehavior::IsPositive() const {
    return operationType_ == OperationType::Plus || operationType_ == OperationType::Multiply;
}

void NumericalGateBehavior::UpdateVisuals() {
    const bool positive = IsPositive();
    if (GameObject* visuals = positiveVisuals_.Get()) visuals->SetActive(positive);
    if (GameObject* visuals = negativeVisuals_.Get()) visuals->SetActive(!positive);
    if (Image* image = backImage_.Get()) image->SetColor(positive ? positiveBackColor_ : negativeBackColor_);
    if (Image* image = titleBackImage_.Get()) image->SetColor(positive ? positiveTitleColor_ : negativeTitleColor_);
}

// A step of 0 moves nothing but still runs the checks below: Minus 0 turns into Plus 0, and Divide
// 0.5 turns into Multiply 1.
void NumericalGateBehavior::UpdateValue(float step) {
    switch (operationType_) {
        case OperationType::Minus:
        case OperationType::Divide: value_ -= step; break;
        case OperationType::Plus:
        case OperationType::Multiply: value_ += step; break;
    }
    // After a flip the value restarts at the full step and the overshoot is dropped: Minus 3 with
    // step 2 goes to Minus 1, then to Plus 2. Minus flips on reaching 0, whereas Divide flips only
    // below 1, so Divide 1 stays as it is.
    if (operationType_ == OperationType::Minus && value_ <= 0.0f) {
        operationType_ = OperationType::Plus;
        value_ = step;
        UpdateVisuals();
    } else if (operationType_ == OperationType::Divide && value_ < 1.0f) {
        operationType_ = OperationType::Multiply;
        value_ = step;
        UpdateVisuals();
    }
    // Runs after the flip because a small step can leave the new Multiply below 1: Divide 1 with
    // step 0.25 drops to 0.75, flips to Multiply 0.25 and is raised to 1 here.
    if ((operationType_ == OperationType::Multiply || operationType_ == OperationType::Divide) && value_ < 1.0f) {
        value_ = 1.0f;
    }
    UpdateText();
}

// Works in whole tenths: 1.25 gives 12 and "1.2", 1.75 gives 18 and "1.8", and 2 gives 20 and "2"
// with no fraction.
std::string NumericalGateBehavior::FormatOneDecimal(float value) {
    const long tenths = std::lrint(value * 10.0f);  // the default rounding mode: halves to even
    const long whole = std::labs(tenths) / 10;
    const long fraction = std::labs(tenths) % 10;
    // The sign comes from the rounded tenths, not from the whole part, which is 0 for -0.5 and
    // would lose it. A value such as -0.04 rounds to 0 tenths and gets no minus.
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(whole);
    if (fraction != 0) text += "." + std::to_string(fraction);
    return text;
}

std::string NumericalGateBehavior::GetValueText() const {
    return BoosterHelper::GetSymbol(operationType_) + FormatOneDecimal(value_);
}

void NumericalGateBehavior::UpdateText() {
    if (Text* text = valueText_.Get()) text->SetText(GetValueText());
}

void NumericalGateBehavior::GetHit(float damage, const Vec3& hitPoint, float gunModifier) {
    GateBehavior::GetHit(damage, hitPoint, gunModifier);
    // The bullet's damage is not used; the gun's modifier scales the step, so step 0.5 with
    // modifier 2 moves the value by 1 per hit.
    if (updateOnHit_) UpdateValue(step_ * gunModifier);
}

void NumericalGateBehavior::PlayParticle() {
    // Bad gates shrink away without the celebration.
    if (IsPositive()) GateBehavior::PlayParticle();
}

void NumericalGateBehavior::Apply(PlayerBehavior& player) {
    GateBehavior::Apply(player);
    const GateLevelData* data = GetData();
    if (!data) return;
    // Built from the current members, so hits taken on the way count. Money does not use it: there
    // a value of 2.5 pays 2 and 3.5 pays 4.
    const StatModifier modifier(operationType_, value_);
    switch (data->GetGateType()) {
        case GateType::Health: player.AddHealth(modifier); break;
        case GateType::Damage: player.RegisterDamageModifier(modifier); break;
        case GateType::FireRate: player.RegisterFireRateModifier(modifier); break;
        case GateType::Range: player.RegisterRangeModifier(modifier); break;
        // Money ignores the operation: the value is paid, rounded half to even.
        case GateType::Money: CurrencyController::Add(CurrencyType::Money, static_cast<int32_t>(std::lrint(value_))); break;
        default: break;
    }
    const GateType type = data->GetGateType();
    PlayGateSound(type == GateType::GiveCharacter || type == GateType::GiveWeapon || value_ >= 0.0f);
}

}  // namespace Lumora
