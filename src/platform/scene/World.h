#pragma once

#include "platform/scene/ComponentClass.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/TypeId.h"
#include "platform/scene/WorldSystem.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace Lumora {

// Owns a tree of objects and runs it. One Step is one frame:
//   1. systems' OnFrameBegin (input);
//   2. the physics steps that are due (every 0.02 s of scaled time): components' FixedUpdate,
//      then systems' OnFixedStep (element movement, trigger detection);
//   3. components' Update, then timers and routines, then systems' OnUpdate;
//   4. components' LateUpdate, then systems' OnLateUpdate;
//   5. destroyed objects: OnDisable, systems' OnFlush, OnDestroy, deletion.
// Start runs before a component's first FixedUpdate or Update. Components run in the order
// they were added. Main thread only.
class World {
public:
    explicit World(uint64_t seed = 0);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);

    // Deferred to the end of the frame, but from this call on the object (with its children)
    // or component counts as gone: handles to it read as empty and it gets no more calls.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    // Survives DestroyAllExceptPersistent (scene loads). Only a root can be persistent;
    // a child is made a root first, as engines do.
    void SetPersistent(GameObject& object, bool persistent = true);
    bool IsPersistent(const GameObject& object) const { return object.persistent_; }
    // Between frames the old objects are deleted at once (nothing of theirs can be running), so
    // that what they registered is gone before a new scene is built; inside a frame, or inside a
    // CallbackScope, they go at its end as every destroyed object does.
    void DestroyAllExceptPersistent();

    // Marks code that runs components' callbacks outside Step (host messages, web answers): a
    // scene load from there must not delete the object whose callback is running.
    class CallbackScope {
    public:
        explicit CallbackScope(World& world) : world_(world) { ++world_.callbackDepth_; }
        ~CallbackScope() { --world_.callbackDepth_; }
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        World& world_;
    };

    const std::vector<GameObject*>& GetRoots() const { return roots_; }
    // Changes whenever an object or a component is made or destroyed or an object moves in the
    // tree, but not when objects are activated or deactivated: what a search of the tree found
    // (with inactive objects) stays valid, and in the same order, while this stays the same.
    uint64_t HierarchyVersion() const { return hierarchyVersion_; }
    // An active object by name, or by path from a root ("Canvas/Menu/Play").
    GameObject* FindObject(std::string_view nameOrPath) const;
    size_t ObjectCount() const { return objects_.size(); }

    // Delivers a named message to the active components of the object found by name; logs a
    // warning and returns false when no object or no component takes it.
    bool SendMessageTo(std::string_view objectName, std::string_view method, const std::string& argument);

    void Step(float frameSeconds);

    Time& GetTime() { return time_; }
    const Time& GetTime() const { return time_; }
    Random& GetRandom() { return random_; }
    Scheduler& GetScheduler() { return scheduler_; }

    template <class T, class... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        InsertSystem(std::move(system));
        return ref;
    }
    // The first system that is a T; the answer is kept until the next system is added.
    template <class T>
    T* GetSystem() const {
        static_assert(std::is_base_of_v<WorldSystem, T>, "systems derive from WorldSystem");
        const TypeId type = TypeIdOf<T>();
        if (type < systemsByType_.size() && systemsByType_[type].known) {
            return static_cast<T*>(systemsByType_[type].system);
        }
        return static_cast<T*>(FindSystem(type, [](WorldSystem& s) { return dynamic_cast<T*>(&s) != nullptr; }));
    }

    // While a batch is open, new components are only attached; when the outermost batch ends,
    // each gets Awake and OnEnable in the order it was added (if its object is active). Used to
    // build a whole tree with its fields set before any of it wakes up.
    void BeginBatch() { ++batchDepth_; }
    void EndBatch();
    class Batch {
    public:
        explicit Batch(World& world) : world_(world) { world_.BeginBatch(); }
        ~Batch() { world_.EndBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        World& world_;
    };

private:
    friend class GameObject;
    friend class Component;

    void InsertSystem(std::unique_ptr<WorldSystem> system);
    WorldSystem* FindSystem(TypeId type, bool (*matches)(WorldSystem&)) const;
    // The lookup table of a concrete component class in this world (see ComponentClass).
    ComponentClass& ClassOf(const Component& component);
    void OnComponentAttached(Component& component);
    void WakeComponent(Component& component);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void MarkTreeDestroyed(GameObject& object);
    void RunPendingStarts();
    void ProcessDestroyed();
    void DeleteTree(GameObject& object);
    void DetachFromParent(GameObject& object);
    void HierarchyChanged() { ++hierarchyVersion_; }
    void RefreshDueTicks(Component& component);

    template <class Fn>
    void ForEachRunnable(uint8_t tick, Fn&& fn);

    // Component classes by the address of their type_info: one entry per class in a program
    // without shared libraries, at worst two equal ones with them. Declared first so that it
    // outlives every component.
    std::unordered_map<const std::type_info*, std::unique_ptr<ComponentClass>> classes_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    // Live components that tick, in the order added, each with the hooks it runs now (its tick
    // mask once started and enabled, else none), so the passes skip the others without reading
    // them. Null entries wait for the end of the frame to be compacted.
    struct Ticking {
        Component* component = nullptr;
        uint8_t due = 0;
    };
    std::vector<Ticking> components_;
    std::vector<Component*> pendingStart_;
    bool startsDue_ = false;  // a component may have been enabled before its Start
    std::vector<Component*> pendingWake_;       // attached during a batch
    std::vector<GameObject*> destroyedObjects_;  // explicitly destroyed, not yet deleted
    std::vector<Component*> destroyedComponents_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    struct KnownSystem {
        WorldSystem* system = nullptr;
        bool known = false;
    };
    mutable std::vector<KnownSystem> systemsByType_;  // GetSystem's answers by TypeId
    Time time_;
    Random random_;
    Scheduler scheduler_;
    uint64_t hierarchyVersion_ = 0;
    int batchDepth_ = 0;
    int callbackDepth_ = 0;  // Step or a CallbackScope is running
    bool componentsDirty_ = false;  // components_ holds nulls to compact
    bool tearingDown_ = false;
};

}  // namespace Lumora
