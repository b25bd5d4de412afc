#pragma once

#include "core/audio/AudioClip.h"
#include "game/track/IDropItem.h"

#include <vector>

namespace Lumora {

class IPool;

// What the drop system needs of one currency: its type, the pool its coins come from and the
// sound of picking one up. The pool and the clip belong to the currency.
struct CurrencyDropSource {
    CurrencyType currencyType = CurrencyType::Money;
    IPool* dropPool = nullptr;
    AudioClip pickUpSound;
};

// The provider of coins: each currency's drop pool.
class CurrencyDropItem : public IDropItem {
public:
    CurrencyDropItem() = default;
    explicit CurrencyDropItem(std::vector<CurrencyDropSource> availableCurrencies)
        : availableCurrencies_(std::move(availableCurrencies)) {}

    DropableItemType GetDropItemType() const override { return DropableItemType::Money; }
    void Initialise() override {}
    void Unload() override {}
    // An object from the pool of the first currency of the data's type; null when none matches.
    GameObject* GetDropObject(const DropData& dropData) override;

    // What the currency controller has now: each currency's drop pool and pick-up sound.
    static std::vector<CurrencyDropSource> ControllerCurrencies();

    void SetCurrencies(std::vector<CurrencyDropSource> currencies) { availableCurrencies_ = std::move(currencies); }
    const std::vector<CurrencyDropSource>& GetCurrencies() const { return availableCurrencies_; }
    // The first currency of that type; null when none.
    const CurrencyDropSource* FindCurrency(CurrencyType type) const;

private:
    std::vector<CurrencyDropSource> availableCurrencies_;
};

}  // namespace Lumora
