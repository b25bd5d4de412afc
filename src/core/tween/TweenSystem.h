#pragma once

#include "platform/scene/WorldSystem.h"

namespace Lumora {

class TweenEngine;

// Drives a tween engine from the world's loop: the physics-step list in each physics step, the
// per-frame list after the components' Update and the timers, the after-frame list after
// LateUpdate. Without an engine of its own it drives whichever engine is current at each tick.
class TweenSystem : public WorldSystem {
public:
    // The engine must outlive the system when one is given.
    explicit TweenSystem(TweenEngine* engine = nullptr) : engine_(engine) {}

    void OnFixedStep(World& world) override;
    void OnUpdate(World& world) override;
    void OnLateUpdate(World& world) override;

private:
    TweenEngine& Engine() const;

    TweenEngine* engine_;
};

}  // namespace Lumora
