/*
 * Returns an object to the position recorded in Start, on a direct call or a message, and destroys
 * it afterwards where that is asked for.
 */
#include "publisher/AddMaterials.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/math/Quat.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Lumora {

void AddMaterials::Describe(FieldBuilder<AddMaterials>& fields) {
    fields.Field("paarent", &AddMaterials::paarent_).Field("isOther", &AddMaterials::isOther_);
}

// Until this has run, firstPosition_ holds its default value, so BackToFirstPosition must not be
// called earlier.
void AddMaterials::Start() { firstPosition_ = GetTransform().GetPosition(); }

void AddMaterials::BackToFirstPosition() {
    GetTransform().SetPosition(firstPosition_);
    GetTransform().SetRotation(Quat::Identity());
    GetGameObject().SetParent(nullptr);
    if (isOther_) GetWorld().Destroy(GetGameObject());
}

void AddMaterials::DestroyThis() {
    BackToFirstPosition();
    GetWorld().Destroy(*this);
    GetWorld().Destroy(GetGameObject());
}

bool AddMaterials::OnMessage(std::string_view method, const std::string& /*argument*/) {
    if (method == "BackToFirstPosition") {
        BackToFirstPosition();
    } else if (method == "DestroyThis") {
        DestroyThis();
    } else {
        // False tells the caller that the name is not handled here; matching is exact, including
        // case.
        return false;
    }
    return true;
}

}  // namespace Lumora
