#include "game/squad/CharacterBehavior.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Lumora {

void CharacterBehavior::Clear() {
    if (IsDestroyed() || GetGameObject().IsDestroyed()) return;
    GetWorld().Destroy(GetGameObject());
}

}  // namespace Lumora
