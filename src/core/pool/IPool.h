#pragma once

#include <string>

namespace Lumora {

class GameObject;

// A pool of instances of one template, registered with PoolManager under its unique name.
// An instance is free exactly when its object is inactive. The registry keeps a plain pointer,
// so an implementation unregisters itself (PoolManager::Unregister) when it is destroyed.
class IPool {
public:
    virtual ~IPool() = default;

    virtual const std::string& Name() const = 0;
    // Checks and registration; does nothing once it succeeded.
    virtual void Init() = 0;
    // A free instance, activated; a new one when none is free. Null when the pool cannot lend.
    virtual GameObject* GetPooledObject() = 0;
    // Adds inactive instances until the pool holds `count`.
    virtual void CreatePoolObjects(int count) = 0;
    // Deactivates every instance; with `resetParent` also moves each back under the container.
    virtual void ReturnToPoolEverything(bool resetParent) = 0;
    // Destroys every instance that still exists and forgets them; the pool stays registered.
    virtual void Clear() = 0;
    // True when the object that holds the pool's instances is already destroyed: its owner goes
    // at the end of the frame, and a new pool may take the name over (a scene loaded anew).
    virtual bool IsOwnerGone() const { return false; }
};

}  // namespace Lumora
