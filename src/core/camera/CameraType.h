#pragma once

#include "platform/content/EnumNames.h"

#include <string_view>
#include <utility>

namespace Lumora {

// Which virtual camera a case is; authored by name ("Gameplay").
enum class CameraType {
    Gameplay = 0,
};

inline constexpr std::pair<std::string_view, CameraType> kCameraTypeNames[] = {
    {"Gameplay", CameraType::Gameplay},
};

}  // namespace Lumora
