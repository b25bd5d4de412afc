#pragma once

#include "platform/content/EnumNames.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Lumora {

// How a level moves: the squad runs forward, or the track comes towards it. No value is 0.
enum class MovementModeType : int32_t {
    Classic = 1,
    Sideways = 2,
};

inline constexpr std::pair<std::string_view, MovementModeType> kMovementModeTypeNames[] = {
    {"Classic", MovementModeType::Classic},
    {"Sideways", MovementModeType::Sideways},
};

// The name content uses, or the number for a value without one.
inline std::string MovementModeTypeName(MovementModeType type) { return EnumName(type, kMovementModeTypeNames); }

}  // namespace Lumora
