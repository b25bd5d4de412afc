/*
 * Runs the launch splash around one flag held as an engine service, so that the flag outlives the
 * scene. Start silences the log, then either hides the object, when the flag is set, or sets it
 * and schedules policyShow. The same reveal can be asked for by message.
 */
#include "publisher/Splansh2024.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "publisher/StartupLog.h"

namespace Lumora {
namespace {

// One launch is one engine: the splash shows once in each.
struct SplashState {
    bool isNoFirst = false;
};

}  // namespace

bool Splansh2024::isNoFirst() { return Engine::CurrentService<SplashState>().isNoFirst; }

void Splansh2024::Start() {
    StartupLog::TurnOff(GetWorld());
    SplashState& state = Engine::CurrentService<SplashState>();
    if (state.isNoFirst) {
        GetGameObject().SetActive(false);
        return;
    }
    // Set at once rather than when the panel shows, so a splash loaded again within the delay
    // hides too.
    state.isNoFirst = true;
    Log::Info("!isNoFirst");
    // The component may be gone when the delay ends; the Ref then gives null and nothing is shown.
    Ref<Splansh2024> self(this);
    GetWorld().GetScheduler().After(
        kPolicyDelaySeconds,
        [self] {
            if (Splansh2024* splash = self.Get()) splash->policyShow();
        },
        TimeMode::Scaled, GetHandleId());
}

void Splansh2024::policyShow() {
    Log::Info("policyShow");
    GameObject* policy = GetGameObject().FindChild("policy");
    if (!policy) {
        Log::Error("[Splansh2024]: \"" + GetGameObject().GetPath() + "\" has no child \"policy\" to show");
        return;
    }
    policy->SetActive(true);
}

bool Splansh2024::OnMessage(std::string_view method, const std::string& /*argument*/) {
    if (method != "policyShow") return false;
    policyShow();
    return true;
}

}  // namespace Lumora
