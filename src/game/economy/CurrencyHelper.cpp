/*
 * Both calls pass straight through to CurrencyFormat; no state or rules are kept here.
 */
#include "game/economy/CurrencyHelper.h"

#include "core/ui/CurrencyFormat.h"

namespace Lumora {

std::string CurrencyHelper::Format(int32_t value) { return CurrencyFormat::Format(value); }

std::string_view CurrencyHelper::GetDigits(int index) { return CurrencyFormat::GetDigits(index); }

}  // namespace Lumora
