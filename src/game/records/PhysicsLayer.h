#pragma once

#include "platform/scene/GameObject.h"

#include <string_view>
#include <utility>

namespace Lumora {

class LayerMatrix;

// The game's physics layers. The engine knows layers only as numbers 0..31; these are the ones
// the game gives meaning to, and content may name them ("layer": "Obstacle").
enum class PhysicsLayer : int {
    Default = 0,
    UI = 5,
    Character = 8,        // squad members
    Obstacle = 9,         // obstacles and enemies
    PlayerBullet = 11,
    EnemyBullet = 12,
    Finish = 13,          // finish lines
    TargetDetector = 14,  // the squad's detection volume
};

inline constexpr std::pair<std::string_view, PhysicsLayer> kPhysicsLayerNames[] = {
    {"Default", PhysicsLayer::Default},
    {"UI", PhysicsLayer::UI},
    {"Character", PhysicsLayer::Character},
    {"Obstacle", PhysicsLayer::Obstacle},
    {"PlayerBullet", PhysicsLayer::PlayerBullet},
    {"EnemyBullet", PhysicsLayer::EnemyBullet},
    {"Finish", PhysicsLayer::Finish},
    {"TargetDetector", PhysicsLayer::TargetDetector},
};

constexpr int LayerNumber(PhysicsLayer layer) { return static_cast<int>(layer); }
inline bool IsOnLayer(const GameObject& object, PhysicsLayer layer) { return object.GetLayer() == LayerNumber(layer); }
inline void SetLayer(GameObject& object, PhysicsLayer layer) { object.SetLayer(LayerNumber(layer)); }

// Which of the game's layers meet: everything, except pairs that could never do anything, which
// the broad phase then never looks at: bullets of one side among themselves, squad bullets and
// squad members, and bullets and the target detector (they fly through it all the time).
void ConfigurePhysicsLayers(LayerMatrix& layers);

}  // namespace Lumora
