#pragma once

#include "game/records/PhysicsLayer.h"

namespace Lumora {

// Physics settings the game compares against: the number of the obstacle layer (obstacles and
// enemies stand on it; bullets test it) and the squad's tag.
struct PhysicsHelper {
    static constexpr int LAYER_OBSTACLE = LayerNumber(PhysicsLayer::Obstacle);
    static constexpr const char* TAG_PLAYER = "Player";
};

}  // namespace Lumora
