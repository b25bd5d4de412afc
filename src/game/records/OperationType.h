#pragma once

#include "platform/content/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Lumora {

// The arithmetic a gate, booster or upgrade applies to a stat (BoosterHelper applies it). The
// values are stored in authored content: keep them.
enum class OperationType : int32_t {
    Plus = 0,
    Minus = 1,
    Multiply = 2,
    Divide = 3,
};

inline constexpr std::pair<std::string_view, OperationType> kOperationTypeNames[] = {
    {"Plus", OperationType::Plus},
    {"Minus", OperationType::Minus},
    {"Multiply", OperationType::Multiply},
    {"Divide", OperationType::Divide},
};

}  // namespace Lumora
