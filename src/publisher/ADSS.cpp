/*
 * Turns each request the game makes into a host method name and passes it through ShowAD and
 * SendToHost to the host of the world's engine. Nothing is returned to the caller; a reward comes
 * back later as a message, which OnMessage matches by name and hands to RVCallBack. Awake adds
 * wiring only when that host is a DesktopHostBridge.
 */
#include "publisher/ADSS.h"

#include "platform/engine/Engine.h"
#include "platform/host/DesktopHostBridge.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "publisher/DesktopAdOverlay.h"
#include "publisher/MyHelper.h"

#include <functional>

namespace Lumora {

ADSS& ADSS::Ins(World& world) { return MyHelper::Create<ADSS>(world); }

void ADSS::ShowCustomAd() { ShowAD("ShowAD_YS"); }
void ADSS::ShowAD_JL() { ShowAD("ShowAD_JL"); }
void ADSS::ShowAD_Panel() { ShowAD("ShowAD_Panel"); }
void ADSS::ShowAD_Test() { ShowAD("ShowAD_Test"); }
void ADSS::CleanPackageData() { ShowAD("CleanPackageData"); }
void ADSS::StartGame() { ShowAD("StartGame"); }
void ADSS::GameExit() { ShowAD("GameExit"); }

void ADSS::RVCallBack() {
    if (!rewardCallback) return;
    // A copy: the reward may hand the bridge a new callback while it runs.
    std::function<void()> reward = rewardCallback;
    // Calling the member directly would let an assignment to rewardCallback destroy the function
    // while it is still executing.
    reward();
}

// The result says whether the name was recognised, so it is true even when no rewardCallback is
// set and nothing runs.
bool ADSS::OnMessage(std::string_view method, const std::string& /*argument*/) {
    if (method != kRewardCallbackMethod) return false;
    RVCallBack();
    return true;
}

void ADSS::SendToHost(World& world, std::string_view method) {
    // A world without an engine has no host: the request is dropped like any the host cannot take.
    if (Engine* engine = Engine::Of(world)) engine->GetHost().Call(method);
}

void ADSS::SendToHost(World& world, std::string_view method, std::string_view objectName,
                      std::string_view callbackMethod, std::string_view value) {
    if (Engine* engine = Engine::Of(world)) engine->GetHost().Call(method, objectName, callbackMethod, value);
}

void ADSS::Awake() {
    Engine* engine = Engine::Of(GetWorld());
    if (!engine) return;
    auto* desktop = dynamic_cast<DesktopHostBridge*>(&engine->GetHost());
    // With any other host the cast gives null, and neither the receiver nor the overlay is set up.
    if (!desktop) return;
    desktop->SetRewardReceiver(GetGameObject().GetName(), std::string(kRewardCallbackMethod));
    DesktopAdOverlay::Ensure(GetWorld());
}

void ADSS::ShowAD(std::string_view adName) { SendToHost(GetWorld(), adName); }

}  // namespace Lumora
