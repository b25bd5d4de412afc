#pragma once

namespace Lumora {

class World;

// A service that runs inside the world's step (trigger physics, the UI event system, tweens).
// Systems are called in ascending Order() at each hook; the world owns them.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;

    virtual int Order() const { return 0; }
    // Start of a frame, before any component runs (input is delivered here).
    virtual void OnFrameBegin(World& /*world*/) {}
    // Each physics step, after the components' FixedUpdate.
    virtual void OnFixedStep(World& /*world*/) {}
    // Each frame, after the components' Update and the timers.
    virtual void OnUpdate(World& /*world*/) {}
    // Each frame, after the components' LateUpdate.
    virtual void OnLateUpdate(World& /*world*/) {}
    // End of the frame: destroyed objects have had OnDisable but are not deleted yet. May run
    // several times a frame when callbacks destroy more objects.
    virtual void OnFlush(World& /*world*/) {}
};

}  // namespace Lumora
