#pragma once

#include "platform/scene/HandleTable.h"

namespace Lumora {

// Base of everything the world can destroy (objects and components). Not copyable: identity
// matters, weak handles point at it.
class Object {
public:
    Object() : handle_(HandleTable::Acquire()) {}
    virtual ~Object() { HandleTable::Release(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    HandleId GetHandleId() const { return handle_; }
    // True from the destroy call on (the memory stays valid until the end of the frame).
    bool IsDestroyed() const { return destroyed_; }

protected:
    void MarkDestroyed() {
        destroyed_ = true;
        HandleTable::Release(handle_);
    }

private:
    HandleId handle_;
    bool destroyed_ = false;
};

}  // namespace Lumora
