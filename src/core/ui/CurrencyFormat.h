#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Lumora {

// The short labels every balance is shown with: 999, 1.5K, 12.3K, 123K, 1.23M, 2B.
class CurrencyFormat {
public:
    // Below 1000 (negative values included) the plain decimal. Otherwise the value is divided
    // by 1000 (as a 32-bit float) until it is below 1000 and written with the suffix of the
    // number of divisions: from 100 on its integer part, from 10 on one decimal, below that two
    // decimals, trailing zeros and a bare separator dropped ("1.50" -> "1.5", "1.00" -> "1").
    // Decimals are rounded half away from zero from the float's first 7 significant digits, so
    // that 1005 (1.00499999 as a float) reads 1.01K, as a reader of the number expects.
    static std::string Format(int32_t value);

    // The suffix of `index` divisions by 1000: "", "K", "M", "B", "T", "Qa"; "" outside 0..5.
    static std::string_view GetDigits(int index);
};

}  // namespace Lumora
