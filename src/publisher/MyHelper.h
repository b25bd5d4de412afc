#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <string>
#include <typeinfo>

namespace Lumora {

// The publisher's utilities. Every publisher singleton is found or made through Create<T>.
class MyHelper {
public:
    // The first T anywhere in the world's loaded objects (inactive ones too, so that a placed
    // one is never doubled); otherwise a new persistent root object named after the type
    // ("ADSS") with a new T on it. Never null.
    template <class T>
    static T& Create(World& world) {
        for (GameObject* root : world.GetRoots()) {
            if (root->IsDestroyed()) continue;
            if (T* found = root->GetComponentInChildren<T>(true)) return *found;
        }
        GameObject& object = world.CreateObject(TypeName(typeid(T)));
        world.SetPersistent(object);
        return object.AddComponent<T>();
    }

    // A class's name without its namespaces ("Lumora::ADSS" -> "ADSS").
    static std::string TypeName(const std::type_info& type);
};

}  // namespace Lumora
