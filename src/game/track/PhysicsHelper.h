#pragma once

namespace Lumora {

// Physics settings the game compares against. Layers are project settings: obstacles and enemies
// stand on layer 9, which bullets and characters test.
struct PhysicsHelper {
    static constexpr int LAYER_OBSTACLE = 9;
    static constexpr const char* TAG_PLAYER = "Player";
};

}  // namespace Lumora
