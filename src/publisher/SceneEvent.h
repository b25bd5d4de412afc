#pragma once

#include "platform/scene/Ref.h"

#include <string>
#include <vector>

namespace Lumora {

class GameObject;
template <class T>
class FieldBuilder;

// One authored listener of a SceneEvent: a public operation of the components on `target`, by
// name, with an optional string argument. In a scene: { "target": "/Start", "method": "Agree" }.
struct SceneCall {
    Ref<GameObject> target;
    std::string method;
    std::string argument;

    static void Describe(FieldBuilder<SceneCall>& fields);
};

// An event with listeners authored in the layout (a button's click, an object's destruction),
// as the screens bind the publisher's operations. Each call goes to every live component of its
// target, active or not, through Component::OnMessage; a target that is gone is skipped, and a
// call no component takes is logged as a warning naming the object and the method.
struct SceneEvent {
    std::vector<SceneCall> calls;

    void Invoke() const;
    bool Empty() const { return calls.empty(); }
};

}  // namespace Lumora
