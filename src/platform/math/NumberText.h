#pragma once

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace Lumora {

// The shortest decimal text that reads back to the same double ("0.1", "30", "1e+300").
inline std::string ShortestText(double value) {
    char text[32];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
    // The web build's libc++ has no floating-point to_chars: the fewest significant digits that
    // read back to the value, which is the same text.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
#else
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
#endif
}

}  // namespace Lumora
