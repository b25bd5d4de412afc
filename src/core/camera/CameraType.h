#pragma once

namespace Lumora {

// Which virtual camera a case is; authored by name ("Gameplay").
enum class CameraType {
    Gameplay = 0,
};

}  // namespace Lumora
