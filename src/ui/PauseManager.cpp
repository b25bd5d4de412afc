/*
 * Switches the game between running and paused by setting the world's time scale, keeping the
 * menu, the pause button and isPaused_ in step. Start wires the three authored buttons to the same
 * public methods that layouts reach by name through the click-action table. The back key goes
 * through OnEscapePressed, which picks pause or resume from isPaused_. A missing menu is logged,
 * but the time change still happens.
 */
#include "ui/PauseManager.h"

#include "game/flow/GameController.h"
#include "game/flow/IHostAdBridge.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"

#include <functional>

namespace Lumora {
namespace {

// The first pause manager of one engine.
struct PauseManagerState {
    Ref<PauseManager> instance;
};

// Maps the names used in layouts to methods; HasClickAction and RunClickAction both read this
// table, so an action added here is known to both.
constexpr NamedClickAction<PauseManager> kClickActions[] = {
    {"PauseGame", &PauseManager::PauseGame},
    {"ResumeGame", &PauseManager::ResumeGame},
    {"ReturnToMainMenu", &PauseManager::ReturnToMainMenu},
    {"ShowPauseButton", &PauseManager::ShowPauseButton},
    {"HidePauseButton", &PauseManager::HidePauseButton},
};

}  // namespace

PauseManager* PauseManager::Instance() { return Engine::CurrentService<PauseManagerState>().instance.Get(); }

void PauseManager::Describe(FieldBuilder<PauseManager>& fields) {
    fields.Field("pauseMenuUI", &PauseManager::pauseMenuUI_)
        .Field("resBtn", &PauseManager::resBtn_)
        .Field("pauseBtn", &PauseManager::pauseBtn_)
        .Field("backToMenuBtn", &PauseManager::backToMenuBtn_);
}

void PauseManager::Awake() {
    PauseManagerState& state = Engine::CurrentService<PauseManagerState>();
    // A later manager takes the slot only if the handle is empty by then.
    if (!state.instance) state.instance = this;
    Claim(*this);
}

void PauseManager::Start() {
    // Binding twice would add a second listener, and one click would then run its action twice.
    if (bound_) return;
    bound_ = true;
    // Handles, not `this`: a button may outlive the manager.
    auto bind = [this](const Ref<Button>& button, void (PauseManager::*action)(), const char* what) {
        Button* target = button.Get();
        if (!target) {
            Log::Error("[Pause Manager]: \"" + GetGameObject().GetPath() + "\" has no " + what + " assigned");
            return;
        }
        target->onClick.AddListener([manager = Ref<PauseManager>(this), action] {
            if (PauseManager* self = manager.Get()) (self->*action)();
        });
    };
    bind(resBtn_, &PauseManager::ResumeGame, "resume button");
    bind(pauseBtn_, &PauseManager::PauseGame, "pause button");
    bind(backToMenuBtn_, &PauseManager::ReturnToMainMenu, "back-to-menu button");
}

void PauseManager::OnDestroy() {
    // Only a manager that is itself paused touches the time scale, so destroying an idle one
    // leaves the current value alone.
    if (!isPaused_) return;
    isPaused_ = false;
    GetWorld().GetTime().SetTimeScale(1.0f);
}

void PauseManager::PauseGame() {
    RequestCustomAd();
    SetPauseMenuActive(true);
    GetWorld().GetTime().SetTimeScale(0.0f);
    isPaused_ = true;
}

void PauseManager::ResumeGame() {
    RequestCustomAd();
    if (Button* pause = pauseBtn_.Get()) pause->GetGameObject().SetActive(true);
    SetPauseMenuActive(false);
    GetWorld().GetTime().SetTimeScale(1.0f);
    isPaused_ = false;
}

void PauseManager::ReturnToMainMenu() {
    RequestCustomAd();
    // Time runs again before the controller is called, since the scale of 0 would otherwise carry
    // over into the main menu.
    GetWorld().GetTime().SetTimeScale(1.0f);
    HidePauseButton();
    SetPauseMenuActive(false);
    isPaused_ = false;
    // Comes last, so the controller takes over with this manager already unpaused and its controls
    // hidden.
    GameController::ReturnToMainMenuUI();
}

void PauseManager::OnEscapePressed() {
    if (isPaused_) {
        ResumeGame();
    } else {
        PauseGame();
    }
}

void PauseManager::ShowPauseButton() {
    // An unassigned button is skipped silently here, while HidePauseButton logs it.
    if (Button* button = pauseBtn_.Get()) button->GetGameObject().SetActive(true);
}

void PauseManager::HidePauseButton() {
    Button* button = pauseBtn_.Get();
    if (!button) {
        Log::Error("[Pause Manager]: \"" + GetGameObject().GetPath() + "\" has no pause button assigned");
        return;
    }
    button->GetGameObject().SetActive(false);
}

bool PauseManager::HasClickAction(std::string_view action) const {
    return FindClickAction(kClickActions, action) != nullptr;
}

// The Lumora:: qualifier is needed: inside the class the plain name finds this member, not the
// free function.
bool PauseManager::RunClickAction(std::string_view action) { return Lumora::RunClickAction(*this, kClickActions, action); }

void PauseManager::RequestCustomAd() {
    // Without a bridge for this world the request is skipped and the pause or resume goes on.
    if (IHostAdBridge* ads = IHostAdBridge::Ins(GetWorld())) ads->ShowCustomAd();
}

void PauseManager::SetPauseMenuActive(bool active) {
    GameObject* menu = pauseMenuUI_.Get();
    if (!menu) {
        Log::Error("[Pause Manager]: \"" + GetGameObject().GetPath() + "\" has no pause menu assigned");
        return;
    }
    menu->SetActive(active);
}

}  // namespace Lumora
