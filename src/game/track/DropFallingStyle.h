#pragma once

#include "platform/content/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Lumora {

// Which throw animation a drop uses; each style has one authored DropAnimation.
enum class DropFallingStyle : int32_t {
    Default = 0,
    Bonus = 1,
};

inline constexpr std::pair<std::string_view, DropFallingStyle> kDropFallingStyleNames[] = {
    {"Default", DropFallingStyle::Default},
    {"Bonus", DropFallingStyle::Bonus},
};

}  // namespace Lumora
