/*
 * Maps action names to member functions, all of which but LoadHome end in the ADSS bridge of the
 * component's world. Messages, click actions and the authored clickAction look their name up in
 * the one kActions table, so a new action needs a member and a row there. OnEnable asks for the
 * panel, and Start binds the click listener.
 */
#include "publisher/ShowAD.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "publisher/ADSS.h"

namespace Lumora {

void ShowAD::Describe(FieldBuilder<ShowAD>& fields) {
    fields.Field("isEnableShow", &ShowAD::isEnableShow_).Field("clickAction", &ShowAD::clickAction_);
}

// Makes the same bridge call as ShowCustomAd, under a second action name.
void ShowAD::ShowYS() { ADSS::Ins(GetWorld()).ShowCustomAd(); }
void ShowAD::ShowCustomAd() { ADSS::Ins(GetWorld()).ShowCustomAd(); }

void ShowAD::Show_JL() {
    ADSS& bridge = ADSS::Ins(GetWorld());
    // Set before the video is asked for, this empty callback replaces whatever reward an earlier
    // caller left on the bridge.
    bridge.rewardCallback = [] {};
    bridge.ShowAD_JL();
}

void ShowAD::CleanPackageData() { ADSS::Ins(GetWorld()).CleanPackageData(); }
void ShowAD::ShowAD_Test() { ADSS::Ins(GetWorld()).ShowAD_Test(); }
void ShowAD::GameExit() { ADSS::Ins(GetWorld()).GameExit(); }

void ShowAD::LoadHome() {
    if (Engine* engine = Engine::Of(GetWorld())) engine->LoadScene("Home");
}

namespace {

using Action = void (ShowAD::*)();
struct NamedAction {
    std::string_view name;
    Action action;
};
constexpr NamedAction kActions[] = {
    {"ShowYS", &ShowAD::ShowYS},
    {"ShowCustomAd", &ShowAD::ShowCustomAd},
    {"Show_JL", &ShowAD::Show_JL},
    {"CleanPackageData", &ShowAD::CleanPackageData},
    {"ShowAD_Test", &ShowAD::ShowAD_Test},
    {"GameExit", &ShowAD::GameExit},
    {"首页", &ShowAD::LoadHome},
};

// Names are compared exactly, case included; null tells the callers that the name is unknown.
Action FindAction(std::string_view name) {
    for (const NamedAction& entry : kActions) {
        if (entry.name == name) return entry.action;
    }
    return nullptr;
}

}  // namespace

bool ShowAD::RunAction(std::string_view action) {
    const Action run = FindAction(action);
    if (!run) return false;
    (this->*run)();
    return true;
}

bool ShowAD::HasClickAction(std::string_view action) const { return FindAction(action) != nullptr; }

// Returning false for an unknown name lets SceneEvent::Invoke see that this component did not take
// the call.
bool ShowAD::OnMessage(std::string_view method, const std::string& /*argument*/) { return RunAction(method); }

void ShowAD::OnEnable() {
    if (isEnableShow_) ADSS::Ins(GetWorld()).ShowAD_Panel();
}

void ShowAD::Start() {
    if (clickAction_.empty()) return;
    // The name is resolved once here, so a wrong one is logged at start and not at the first
    // click.
    const Action action = FindAction(clickAction_);
    Button* button = GetGameObject().GetComponent<Button>();
    if (!action || !button) {
        Log::Error("[ShowAD]: \"" + GetGameObject().GetPath() + "\" cannot bind click action \"" + clickAction_ +
                   "\": " + (action ? "no Button on the object" : "no such action"));
        return;
    }
    // The Button's listener may outlast this component; through the Ref a later click then does
    // nothing.
    Ref<ShowAD> self(this);
    button->onClick.AddListener([self, action] {
        if (ShowAD* component = self.Get()) (component->*action)();
    });
}

}  // namespace Lumora
