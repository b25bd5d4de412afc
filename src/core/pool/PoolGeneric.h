#pragma once

#include "core/pool/Pool.h"
#include "platform/scene/Component.h"

#include <string>
#include <utility>

namespace Lumora {

// A pool whose instances are handled through their component T (a component class or an
// interface one implements). Init also checks that the template's root has a T; a template
// without one is refused and the pool never lends anything.
template <class T>
class PoolGeneric : public Pool {
public:
    explicit PoolGeneric(const Template* templateObject)
        : Pool(templateObject, TemplateName(templateObject), nullptr, Requirement()) {}
    PoolGeneric(const Template* templateObject, std::string name)
        : Pool(templateObject, std::move(name), nullptr, Requirement()) {}
    PoolGeneric(const Template* templateObject, GameObject* objectsContainer)
        : Pool(templateObject, TemplateName(templateObject), objectsContainer, Requirement()) {}
    PoolGeneric(const Template* templateObject, std::string name, GameObject* objectsContainer)
        : Pool(templateObject, std::move(name), objectsContainer, Requirement()) {}

    // A free instance's T, activated; a new instance when none is free; null when the pool
    // cannot lend.
    T* GetPooledComponent() {
        Component* component = TakeComponent();
        return component ? dynamic_cast<T*>(component) : nullptr;
    }

private:
    static PoolComponentRequirement Requirement() {
        return {TypeName(typeid(T)), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }};
    }
};

}  // namespace Lumora
