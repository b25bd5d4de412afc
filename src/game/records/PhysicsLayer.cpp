/*
 * Puts the game's layer rules into the caller's matrix, setting five pairs of bullet, character
 * and detector layers apart.
 */
#include "game/records/PhysicsLayer.h"

#include "platform/physics/LayerMatrix.h"

namespace Lumora {

void ConfigurePhysicsLayers(LayerMatrix& layers) {
    constexpr std::pair<PhysicsLayer, PhysicsLayer> kApart[] = {
        {PhysicsLayer::PlayerBullet, PhysicsLayer::PlayerBullet},
        {PhysicsLayer::EnemyBullet, PhysicsLayer::EnemyBullet},
        {PhysicsLayer::PlayerBullet, PhysicsLayer::Character},
        {PhysicsLayer::PlayerBullet, PhysicsLayer::TargetDetector},
        {PhysicsLayer::EnemyBullet, PhysicsLayer::TargetDetector},
    };
    // Comes before the loop, since a reset afterwards would wipe the pairs set there.
    layers.Reset();
    for (const auto& [a, b] : kApart) layers.SetCollision(LayerNumber(a), LayerNumber(b), false);
}

}  // namespace Lumora
