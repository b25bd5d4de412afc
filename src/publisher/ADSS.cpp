#include "publisher/ADSS.h"

#include "platform/engine/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <vector>

namespace Lumora {

ADSS& ADSS::Ins(World& world) {
    for (GameObject* root : world.GetRoots()) {
        if (root->IsDestroyed()) continue;
        if (ADSS* bridge = root->GetComponentInChildren<ADSS>(true)) return *bridge;
    }
    GameObject& object = world.CreateObject("ADSS");
    world.SetPersistent(object);
    return object.AddComponent<ADSS>();
}

void ADSS::ShowCustomAd() { ShowAD("ShowAD_YS"); }

void ADSS::StartGame() { ShowAD("StartGame"); }

void ADSS::ShowAD(std::string_view adName) {
    // A world without an engine has no host: the request is dropped like any the host cannot take.
    if (Engine* engine = Engine::Of(GetWorld())) engine->GetHost().Call(adName);
}

}  // namespace Lumora
