#pragma once

#include <cstdint>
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

}  // namespace Lumora
