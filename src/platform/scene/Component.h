#pragma once

#include "platform/scene/ComponentClass.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "platform/scene/TypeId.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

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
    // Which of the per-step hooks a component class needs. Data-only classes (colliders,
    // renderers, UI rectangles) pass kNoTicks so the world's passes never visit them; a class
    // that overrides FixedUpdate, Update or LateUpdate must keep the default.
    enum TickMask : uint8_t {
        kNoTicks = 0,
        kTickFixedUpdate = 1,
        kTickUpdate = 2,
        kTickLateUpdate = 4,
        kAllTicks = kTickFixedUpdate | kTickUpdate | kTickLateUpdate,
    };

    Component() = default;
    explicit Component(TickMask ticks) : ticks_(ticks) {}
    ~Component() override = default;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    World& GetWorld() const;

    // This component as a T (its own class, one of its bases or an interface it implements), or
    // null. As cheap as a table read once its class has been asked for T in this world.
    template <class T>
    T* As();
    template <class T>
    const T* As() const {
        return const_cast<Component*>(this)->As<T>();
    }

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
    // The per-step hooks do nothing unless overridden; the first call of one that is not tells
    // the world to leave this component out of that pass. Overrides never call these.
    virtual void Update() { StopTicking(kTickUpdate); }
    virtual void FixedUpdate() { StopTicking(kTickFixedUpdate); }
    virtual void LateUpdate() { StopTicking(kTickLateUpdate); }
    virtual void OnDestroy() {}

private:
    friend class World;
    friend class GameObject;

    void MarkComponentDestroyed() { MarkDestroyed(); }
    void StopTicking(TickMask tick);

    GameObject* owner_ = nullptr;
    ComponentClass* class_ = nullptr;  // set when attached; its world owns it
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool started_ = false;
    bool hasRoutines_ = false;
    bool waitingForBatch_ = false;  // attached inside an open batch, not woken yet
    TickMask ticks_ = kAllTicks;
    size_t listIndex_ = SIZE_MAX;  // place in the world's list of ticking components, if in it
};

template <class T>
T* Component::As() {
    using Bare = std::remove_cv_t<T>;
    if constexpr (std::is_base_of_v<Bare, Component>) {
        return this;
    } else {
        constexpr ComponentClass::CastFn cast = [](Component& c) -> void* { return dynamic_cast<Bare*>(&c); };
        return static_cast<T*>(class_ ? class_->Find(TypeIdOf<Bare>(), *this, cast) : cast(*this));
    }
}

}  // namespace Lumora
