#include "core/ui/CurrencyFormat.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace Lumora {

namespace {

constexpr std::array<std::string_view, 6> kDigits = {"", "K", "M", "B", "T", "Qa"};

// `a` (positive, below 1000) with `decimals` decimals, rounded half away from zero at the
// float's 7 significant digits rather than at its exact binary value.
std::string WithDecimals(float a, int decimals) {
    // d.dddddde±x: 7 significant digits, correctly rounded from the float.
    char buffer[32];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // The web build's libc++ has no floating-point to_chars; its printf rounds as correctly.
    const int length = std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(a));
    if (length <= 0 || length >= static_cast<int>(sizeof buffer)) return "0";
    const std::string_view text(buffer, static_cast<size_t>(length));
#else
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), a, std::chars_format::scientific, 6);
    if (error != std::errc()) return "0";
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));
#endif
    const size_t e = text.find('e');
    int64_t mantissa = 0;  // the 7 digits as an integer: a = mantissa * 10^(exponent - 6)
    for (char c : text.substr(0, e)) {
        if (c >= '0' && c <= '9') mantissa = mantissa * 10 + (c - '0');
    }
    const int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    // Keep `decimals` decimals: drop `cut` digits, rounding half up (a is positive).
    int64_t scaled = mantissa;
    const int cut = 6 - exponent - decimals;
    if (cut > 0) {
        int64_t divisor = 1;
        for (int i = 0; i < cut; ++i) divisor *= 10;
        scaled = (mantissa + divisor / 2) / divisor;
    } else {
        for (int i = 0; i < -cut; ++i) scaled *= 10;
    }
    std::string digits = std::to_string(scaled);
    if (decimals == 0) return digits;
    if (digits.size() <= static_cast<size_t>(decimals)) {
        digits.insert(0, static_cast<size_t>(decimals) + 1 - digits.size(), '0');
    }
    digits.insert(digits.size() - static_cast<size_t>(decimals), ".");
    return digits;
}

void DropTrailingZero(std::string& text) {
    if (!text.empty() && text.back() == '0') text.pop_back();
}

// A trailing ".0" goes as a whole.
void DropZeroDecimal(std::string& text) {
    if (text.size() >= 2 && text.back() == '0') text.resize(text.size() - 2);
}

}  // namespace

std::string_view CurrencyFormat::GetDigits(int index) {
    if (index < 0 || index >= static_cast<int>(kDigits.size())) return "";
    return kDigits[static_cast<size_t>(index)];
}

std::string CurrencyFormat::Format(int32_t value) {
    if (value < 1000) return std::to_string(value);

    float a = static_cast<float>(value);
    int index = 0;
    while (a >= 1000.0f) {
        a /= 1000.0f;
        ++index;
    }

    std::string text;
    if (a >= 100.0f) {
        text = std::to_string(static_cast<int>(a));  // truncated: 999999 is 999K, not 1000K
    } else if (a >= 10.0f) {
        text = WithDecimals(a, 1);
        DropZeroDecimal(text);
    } else {
        text = WithDecimals(a, 2);
        DropTrailingZero(text);
        DropZeroDecimal(text);
    }
    text += GetDigits(index);
    return text;
}

}  // namespace Lumora
