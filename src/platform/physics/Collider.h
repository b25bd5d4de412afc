#pragma once

#include "platform/math/Vec3.h"
#include "platform/physics/TriggerVolume.h"
#include "platform/physics/TriggerWorld.h"
#include "platform/scene/Component.h"

#include <cstddef>
#include <cstdint>

namespace Lumora {

class TriggerSystem;

// A trigger volume attached to an object, in the object's local space. It takes part in
// trigger detection while it is enabled on an active object of a world that has a
// TriggerSystem (add the system before the colliders), on the object's layer. Subclasses that
// override OnEnable or OnDisable must call these.
class Collider : public Component {
public:
    Collider() : Component(kNoTicks) {}  // data only: no per-step hooks
    ~Collider() override;

    // Stored for content; every collider here is a trigger volume and nothing collides physically.
    bool isTrigger = true;
    Vec3 center;  // local offset of the volume

    // The volume in world space, from the transform as it is now.
    virtual TriggerVolume ComputeWorldVolume() const = 0;

    // The proxy of the current registration; kInvalidProxyId while not registered. A new
    // registration (after a disable and enable) gets a new id.
    ProxyId GetProxyId() const { return proxy_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    float LargestScale() const;

private:
    friend class TriggerSystem;

    TriggerSystem* system_ = nullptr;
    ProxyId proxy_ = kInvalidProxyId;
    uint32_t proxySlot_ = 0;
    size_t registryIndex_ = 0;
    int syncedLayer_ = -1;
    int activePairs_ = 0;        // pairs whose enter was sent and whose exit was not yet
    bool usable_ = false;        // volume and layer valid, so the proxy is enabled
    bool problemLogged_ = false;  // one error per broken stretch, not one per step
    bool noSystemLogged_ = false;
};

// Box of full size `size` around `center`, turned with the object.
class BoxCollider : public Collider {
public:
    Vec3 size = Vec3::One();
    TriggerVolume ComputeWorldVolume() const override;
};

// Sphere; the radius is scaled by the largest scale component.
class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    TriggerVolume ComputeWorldVolume() const override;
};

// Capsule of total height `height` (caps included) along local axis `direction` (0 = X, 1 = Y,
// 2 = Z). The radius is scaled by the largest scale component, the height by the scale along
// the direction; a height under two radii leaves a sphere.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;
    TriggerVolume ComputeWorldVolume() const override;
};

}  // namespace Lumora
