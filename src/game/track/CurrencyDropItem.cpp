#include "game/track/CurrencyDropItem.h"

#include "core/pool/IPool.h"

namespace Lumora {

const CurrencyDropSource* CurrencyDropItem::FindCurrency(CurrencyType type) const {
    for (const CurrencyDropSource& currency : availableCurrencies_) {
        if (currency.currencyType == type) return &currency;
    }
    return nullptr;
}

GameObject* CurrencyDropItem::GetDropObject(const DropData& dropData) {
    const CurrencyDropSource* currency = FindCurrency(dropData.currencyType);
    return currency && currency->dropPool ? currency->dropPool->GetPooledObject() : nullptr;
}

}  // namespace Lumora
