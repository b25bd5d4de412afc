#pragma once

#include "game/economy/CurrencyType.h"
#include "game/economy/Reward.h"
#include "platform/scene/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;
class Image;
class RectTransform;
class Text;

// Grants amounts of currencies, optionally after a flight of currency icons across the screen
// (paid when the first icon arrives). Authored:
//     { "type": "CurrencyReward",
//       "currencies": [ { "currencyType": "Money", "amount": 250, "currencyImage": "Icon:Image",
//                         "amountText": "Amount:Text", "textFormating": "x{0}", "formatTheNumber": false } ],
//       "spawnCurrencyCloud": true, "currencyCloudType": "Money", "cloudElementsAmount": 10,
//       "currencyCloudSpawnPoint": "Icon:RectTransform", "currencyCloudTargetPoint": "Coins:RectTransform" }
class CurrencyReward : public Reward {
public:
    struct CurrencyData {
        CurrencyType currencyType = CurrencyType::Money;
        int32_t amount = 0;
        Ref<Image> currencyImage;    // may be none
        Ref<Text> amountText;        // may be none
        std::string textFormating = "x{0}";  // "" shows the bare number
        bool formatTheNumber = false;        // 1.5K rather than 1500

        static void Describe(FieldBuilder<CurrencyData>& fields);
    };

    static void Describe(FieldBuilder<CurrencyReward>& fields);

    // Shows each entry's currency icon and amount.
    void Init() override;
    void ApplyReward() override;

    // What an entry's label shows: the format with every {0} replaced by the amount.
    static std::string AmountLabel(const CurrencyData& entry);

    std::vector<CurrencyData>& Currencies() { return currencies_; }
    void SetCurrencyCloud(bool spawn, CurrencyType type, int elementsAmount, RectTransform* spawnPoint,
                          RectTransform* targetPoint);

private:
    void AddAll() const;

    std::vector<CurrencyData> currencies_;
    bool spawnCurrencyCloud_ = false;
    CurrencyType currencyCloudType_ = CurrencyType::Money;
    int32_t cloudElementsAmount_ = 10;
    Ref<RectTransform> currencyCloudSpawnPoint_;
    Ref<RectTransform> currencyCloudTargetPoint_;
};

}  // namespace Lumora
