#pragma once

namespace Lumora {

// Which engine tick advances a tween. The values are stored in authored content.
enum class UpdateMethod : int {
    Update = 0,       // each frame, after the components' Update
    FixedUpdate = 1,  // each physics step
    LateUpdate = 2,   // after each frame, after the components' LateUpdate
};

inline constexpr int kUpdateMethodCount = 3;

}  // namespace Lumora
