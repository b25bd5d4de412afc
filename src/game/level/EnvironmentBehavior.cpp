/*
 * Places a scenery object at its record's position and switches it off when cleared; a null record
 * is logged and leaves the object where it was.
 */
#include "game/level/EnvironmentBehavior.h"

#include "game/records/LevelElementData.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void EnvironmentBehavior::Init(const AbstractLevelData* data) {
    if (!data) {
        Log::Error("You are trying to init EnvironmentBehavior with the wrong data!");
        return;
    }
    GetTransform().SetPosition(data->GetPosition());
}

void EnvironmentBehavior::Clear() {
    // A destroyed object has nothing left to deactivate.
    if (IsDestroyed() || GetGameObject().IsDestroyed()) return;
    GetGameObject().SetActive(false);
}

}  // namespace Lumora
