/*
 * Shows a list of currency amounts and grants them through CurrencyController. Init fills in the
 * icons and labels, and grants nothing. ApplyReward either adds the amounts at once or starts an
 * icon flight and leaves the adding to its callback. That callback works on its own copy of the
 * amounts and doesn't touch the reward object.
 */
#include "game/economy/CurrencyReward.h"

#include "core/ui/FloatingCloud.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/CurrencyHelper.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <memory>

namespace Lumora {

// The strings are the keys used in authored content, so changing one means changing the content
// with it.
void CurrencyReward::CurrencyData::Describe(FieldBuilder<CurrencyData>& fields) {
    fields.Field("currencyType", &CurrencyData::currencyType)
        .Field("amount", &CurrencyData::amount)
        .Field("currencyImage", &CurrencyData::currencyImage)
        .Field("amountText", &CurrencyData::amountText)
        .Field("textFormating", &CurrencyData::textFormating)
        .Field("formatTheNumber", &CurrencyData::formatTheNumber);
}

void CurrencyReward::Describe(FieldBuilder<CurrencyReward>& fields) {
    fields.Field("currencies", &CurrencyReward::currencies_)
        .Field("spawnCurrencyCloud", &CurrencyReward::spawnCurrencyCloud_)
        .Field("currencyCloudType", &CurrencyReward::currencyCloudType_)
        .Field("cloudElementsAmount", &CurrencyReward::cloudElementsAmount_)
        .Field("currencyCloudSpawnPoint", &CurrencyReward::currencyCloudSpawnPoint_)
        .Field("currencyCloudTargetPoint", &CurrencyReward::currencyCloudTargetPoint_);
}

std::string CurrencyReward::AmountLabel(const CurrencyData& entry) {
    const std::string number =
        entry.formatTheNumber ? CurrencyHelper::Format(entry.amount) : std::to_string(entry.amount);
    std::string text = entry.textFormating.empty() ? std::string("{0}") : entry.textFormating;
    // The search resumes after the inserted number, so replaced text isn't scanned again. For
    // "x{0}" and 250 the match is at 1, the text becomes "x250" and the next search starts at 4.
    // With formatTheNumber, 1500 goes in as "1.5K".
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + number.size())) {
        text.replace(at, 3, number);
    }
    return text;
}

void CurrencyReward::Init() {
    for (const CurrencyData& entry : currencies_) {
        // Icon and label are handled apart: a currency that can't be found leaves the image as it
        // was, yet the amount is still shown.
        if (Image* image = entry.currencyImage.Get()) {
            if (Currency* currency = CurrencyController::GetCurrency(entry.currencyType)) image->SetSprite(currency->Icon());
        }
        if (Text* text = entry.amountText.Get()) text->SetText(AmountLabel(entry));
    }
}

void CurrencyReward::SetCurrencyCloud(bool spawn, CurrencyType type, int elementsAmount, RectTransform* spawnPoint,
                                      RectTransform* targetPoint) {
    spawnCurrencyCloud_ = spawn;
    currencyCloudType_ = type;
    cloudElementsAmount_ = elementsAmount;
    currencyCloudSpawnPoint_ = Ref<RectTransform>(spawnPoint);
    currencyCloudTargetPoint_ = Ref<RectTransform>(targetPoint);
}

void CurrencyReward::AddAll() const {
    for (const CurrencyData& entry : currencies_) CurrencyController::Add(entry.currencyType, entry.amount);
}

void CurrencyReward::ApplyReward() {
    if (!spawnCurrencyCloud_) {
        AddAll();
        return;
    }
    // Paid by value when the first icon lands: the reward's object may be gone by then, and
    // the grant must not be lost with it (a flight that cannot show calls back at once).
    struct Pending {
        std::vector<std::pair<CurrencyType, int32_t>> amounts;
        bool paid = false;
    };
    auto pending = std::make_shared<Pending>();
    // The amounts are fixed at this point, so later edits through Currencies() don't alter a
    // flight already under way.
    for (const CurrencyData& entry : currencies_) pending->amounts.emplace_back(entry.currencyType, entry.amount);
    FloatingCloud::SpawnCurrency(CurrencyTypeName(currencyCloudType_), currencyCloudSpawnPoint_.Get(),
                                 currencyCloudTargetPoint_.Get(), cloudElementsAmount_, "", [pending] {
                                     // Copies of the callback share one Pending, so a second call
                                     // finds paid set and grants nothing. The flag goes up before
                                     // the Add calls because those raise change events, and a
                                     // listener that led back here would otherwise pay again.
                                     if (pending->paid) return;
                                     pending->paid = true;
                                     for (const auto& [type, amount] : pending->amounts) CurrencyController::Add(type, amount);
                                 });
}

}  // namespace Lumora
