/*
 * Turns a number into short text by rounding it to whole tenths and splitting those with integer
 * arithmetic.
 */
#include "game/squad/DamageNumberFormat.h"

#include <cmath>
#include <cstdlib>

namespace Lumora {

std::string FormatOneDecimal(float value) {
    if (!std::isfinite(value)) return std::isnan(value) ? "0" : (value > 0.0f ? "inf" : "-inf");
    // nearbyint rounds halves to even under the default rounding mode.
    const long long tenths = static_cast<long long>(std::nearbyint(static_cast<double>(value) * 10.0));
    const long long whole = std::llabs(tenths) / 10;
    const long long fraction = std::llabs(tenths) % 10;
    // The sign comes from the rounded tenths, so -0.04 gives "0" and not "-0".
    std::string text = tenths < 0 ? "-" : "";
    text += std::to_string(whole);
    if (fraction != 0) text += "." + std::to_string(fraction);
    return text;
}

}  // namespace Lumora
