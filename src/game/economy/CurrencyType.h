#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

namespace Lumora {

enum class CurrencyType : int32_t {
    Money = 0,
};

inline constexpr std::pair<std::string_view, CurrencyType> kCurrencyTypeNames[] = {
    {"Money", CurrencyType::Money},
};

}  // namespace Lumora
