#pragma once

#include "game/economy/CurrencyType.h"
#include "game/records/DropableItemType.h"

#include <cstdint>

namespace Lumora {

// What one dropped item is worth: coins of a currency, or hit points for a heal item.
struct DropData {
    DropableItemType dropType = DropableItemType::Money;
    CurrencyType currencyType = CurrencyType::Money;
    int32_t amount = 0;

    DropData Clone() const { return *this; }
};

}  // namespace Lumora
