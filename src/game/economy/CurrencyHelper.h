#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Lumora {

// Short balance labels for the economy's displays (999, 1.5K, 12.3K, 123K, 1.23M, 2B). The rules
// live in core/ui/CurrencyFormat, which the framework's own currency panel uses; this is the
// name the game calls them by.
class CurrencyHelper {
public:
    static std::string Format(int32_t value);
    // "", "K", "M", "B", "T", "Qa" for 0..5 divisions by 1000; "" outside.
    static std::string_view GetDigits(int index);
};

}  // namespace Lumora
