#pragma once

#include "platform/content/EnumNames.h"

#include <cstdint>
#include <string_view>
#include <utility>

namespace Lumora {

// What a destroyed obstacle or a dead enemy throws out.
enum class DropableItemType : int32_t {
    None = -1,
    Money = 0,
    Heal = 1,
};

inline constexpr std::pair<std::string_view, DropableItemType> kDropableItemTypeNames[] = {
    {"None", DropableItemType::None},
    {"Money", DropableItemType::Money},
    {"Heal", DropableItemType::Heal},
};

}  // namespace Lumora
