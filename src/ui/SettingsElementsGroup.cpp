/*
 * Tells whether the group has a child that is not destroyed and is itself switched on.
 */
#include "ui/SettingsElementsGroup.h"

#include "platform/scene/GameObject.h"

namespace Lumora {

bool SettingsElementsGroup::IsGroupActive() const {
    for (const GameObject* child : GetGameObject().GetChildren()) {
        if (!child->IsDestroyed() && child->IsActiveSelf()) return true;
    }
    return false;
}

}  // namespace Lumora
