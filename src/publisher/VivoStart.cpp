/*
 * Leads from the splash through the policy scene to the game. Start schedules OpenPolicy for index
 * 0 alone, Agree loads the menu by its build index, and OnMessage routes messages to the same
 * methods.
 */
#include "publisher/VivoStart.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "publisher/SceneBuildList.h"
#include "publisher/StartupLog.h"

namespace Lumora {

void VivoStart::Describe(FieldBuilder<VivoStart>& fields) { fields.Field("m_index", &VivoStart::m_index_); }

void VivoStart::Start() {
    if (m_index_ != 0) return;
    Ref<VivoStart> self(this);
    GetWorld().GetScheduler().After(
        kPolicyDelaySeconds,
        [self] {
            if (VivoStart* start = self.Get()) start->OpenPolicy();
        },
        TimeMode::Scaled, GetHandleId());
}

void VivoStart::OpenPolicy() {
    if (Engine* engine = Engine::Of(GetWorld())) engine->LoadScene(kPolicyScene);
}

void VivoStart::Agree() {
    // Logged before TurnOff, since the log may be silent from there on.
    Log::Info(kAgreeLogLine);
    StartupLog::TurnOff(GetWorld());
    SceneBuildList::LoadScene(GetWorld(), kMenuBuildIndex);
}

void VivoStart::Refuse() {}

bool VivoStart::OnMessage(std::string_view method, const std::string& /*argument*/) {
    if (method == "OpenPolicy") {
        OpenPolicy();
    } else if (method == "Agree") {
        Agree();
    } else if (method == "Refuse") {
        Refuse();
    } else {
        // False marks an unknown message; "Refuse" counts as handled although it changes nothing.
        return false;
    }
    return true;
}

}  // namespace Lumora
