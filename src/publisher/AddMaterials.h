#pragma once

#include "platform/math/Vec3.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>
#include <string_view>

namespace Lumora {

class GameObject;
template <class T>
class FieldBuilder;

// Remembers where its object stood when its scene started and can put it back there: upright,
// as a root object of its own, and, for an isOther object, destroyed once it is back.
class AddMaterials : public Component {
public:
    AddMaterials() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<AddMaterials>& fields);

    // World position = FirstPosition, no rotation, no parent; then destroyed when isOther.
    void BackToFirstPosition();
    // BackToFirstPosition, then this component and its object are destroyed.
    void DestroyThis();

    Vec3 GetFirstPosition() const { return firstPosition_; }
    bool IsOther() const { return isOther_; }
    // "BackToFirstPosition" and "DestroyThis" as messages (authored events).
    bool OnMessage(std::string_view method, const std::string& argument) override;

protected:
    void Start() override;

private:
    Vec3 firstPosition_;  // FirstPosition
    Ref<GameObject> paarent_;  // authored; not read
    bool isOther_ = false;
};

}  // namespace Lumora
