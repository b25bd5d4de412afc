#pragma once

#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"

#include <string>
#include <string_view>

namespace Lumora {

class Collider;
class GameObject;
class Transform;
class World;

// Behaviour attached to a GameObject. The world calls the lifecycle hooks in this order:
// Awake (once, when the object is first active), OnEnable, Start (once, before the first
// Update), then each physics step FixedUpdate and each frame Update and LateUpdate, OnDisable
// when it or its object stops being active, and OnDestroy (once, if it was awake) at the end
// of the frame in which it was destroyed. Hooks of a destroyed component are never called again.
class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    // Sent by the trigger system after a physics step (see platform/physics).
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // A named message with one string argument, as the host sends them. Return true if handled.
    virtual bool OnMessage(std::string_view /*method*/, const std::string& /*argument*/) { return false; }

    // Starts a routine owned by this component; it runs at once up to its first wait. Routines
    // stop when the object is deactivated or the component destroyed. Returns an empty handle
    // when the routine finished without waiting.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& routine);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;

    void MarkComponentDestroyed() { MarkDestroyed(); }

    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool hasRoutines_ = false;
    bool waitingForBatch_ = false;  // attached inside an open batch, not woken yet
    size_t listIndex_ = 0;          // place in the world's component list
};

}  // namespace Lumora
