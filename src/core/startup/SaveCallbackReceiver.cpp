#include "core/startup/SaveCallbackReceiver.h"

#include "core/save/SaveController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Lumora {

SaveCallbackReceiver& SaveCallbackReceiver::Create(World& world) {
    GameObject& object = world.CreateObject(kObjectName);
    world.SetPersistent(object);
    return object.AddComponent<SaveCallbackReceiver>();
}

void SaveCallbackReceiver::Update() { SaveController::Tick(GetWorld().GetTime().DeltaTime()); }

void SaveCallbackReceiver::OnDestroy() {
    // The world is going: the save's clock stops where the world's stopped, so it never reads a
    // world that no longer exists.
    const float last = static_cast<float>(GetWorld().GetTime().CurrentTime());
    SaveController::SetTimeSource([last] { return last; });
}

}  // namespace Lumora
