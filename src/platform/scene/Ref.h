#pragma once

#include "platform/scene/Object.h"

#include <cstddef>
#include <type_traits>

namespace Lumora {

// Weak handle to an object, a component, or an interface a component implements. Reads as
// empty once the target is destroyed. Keep one of these, never a raw pointer, to anything you
// do not own beyond the current frame.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Bind(target); }
    Ref(T& target) { Bind(&target); }

    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) {
        if (U* p = other.Get()) {
            target_ = p;
            id_ = other.GetHandleId();
        }
    }

    T* Get() const { return target_ && HandleTable::IsAlive(id_) ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() {
        target_ = nullptr;
        id_ = {};
    }
    HandleId GetHandleId() const { return id_; }

    // Same target (both empty counts as the same).
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }

private:
    void Bind(T* target) {
        if (!target) return;
        const Object* owner;
        if constexpr (std::is_base_of_v<Object, T>) {
            owner = static_cast<const Object*>(target);
        } else {
            // An interface: reach the component that implements it.
            owner = dynamic_cast<const Object*>(target);
        }
        if (!owner || owner->IsDestroyed()) return;
        target_ = target;
        id_ = owner->GetHandleId();
    }

    T* target_ = nullptr;
    HandleId id_;
};

}  // namespace Lumora
