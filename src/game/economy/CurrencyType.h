#pragma once

#include "platform/content/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Lumora {

// The game's currencies; money is the only one.
enum class CurrencyType : int32_t {
    Money = 0,
};

inline constexpr std::pair<std::string_view, CurrencyType> kCurrencyTypeNames[] = {
    {"Money", CurrencyType::Money},
};

// "Money"; an unnamed value reads as its integer, so that messages about it stay readable.
inline std::string CurrencyTypeName(CurrencyType type) { return EnumName(type, kCurrencyTypeNames); }

}  // namespace Lumora
