#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

// Stands in the Game scene: when the scene wakes, sets which of the game's physics layers meet
// (ConfigurePhysicsLayers) on its world's trigger physics, once for the whole scene.
class PhysicsLayerSettings : public Component {
public:
    PhysicsLayerSettings() : Component(kNoTicks) {}

protected:
    void Awake() override;
};

}  // namespace Lumora
