#include "Autopilot.h"

#include "AutopilotSteering.h"

#include "core/ui/UIController.h"
#include "game/economy/CurrencyController.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/movement/InputHandler.h"
#include "game/movement/MovementManager.h"
#include "game/movement/MovementMode.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTesting.h"
#include "ui/UIComplete.h"
#include "ui/UIGameOver.h"
#include "ui/UIMainMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Lumora {
namespace {

// The buttons a player presses, by object path in the Game scene.
constexpr const char* kPlayButton = "Game UI/Main Menu/Play Button";
constexpr const char* kCompleteContinueButton = "Game UI/Complete/Continue Button";
constexpr const char* kGameOverNoThanksButton = "Game UI/Game Over/No Thanks Button";

// Steering decisions are made a few times a second, as a player's would be; the finger moves
// towards the chosen lane at a human speed.
constexpr uint64_t kDecisionFrames = 6;
constexpr float kMaxSideSpeed = 14.0f;  // world units per second
// Where the finger goes down: the middle of the lower half, on the game page's drag surface.
constexpr float kPressX = 0.5f;
constexpr float kPressY = 0.3f;
// The finger is lifted and put down again before it would leave this part of the screen.
constexpr float kEdgeMargin = 0.1f;

InputHandler* FindInputHandler(World& world) {
    for (GameObject* root : world.GetRoots()) {
        if (auto* handler = root->GetComponentInChildren<InputHandler>(false)) return handler;
    }
    return nullptr;
}

template <class Page>
bool Shown() {
    Page* page = UIController::GetPage<Page>();
    return page && page->IsPageDisplayed();
}

}  // namespace

std::string LevelOutcome::ToJson() const {
    char text[320];
    std::snprintf(text, sizeof text,
                  "{\"level\":%d,\"outcome\":\"%s\",\"stage\":%d,\"game_time\":%.3f,\"money\":%lld,\"squad\":%d,"
                  "\"frames\":%llu}",
                  level, outcome.c_str(), stage, gameTime, static_cast<long long>(money), squad,
                  static_cast<unsigned long long>(frames));
    return text;
}

Autopilot::Autopilot(Engine& engine) : engine_(engine) {}

void Autopilot::BeforeFrame() {
    if (!playing_ || !GameController::IsGameplayActive()) {
        ReleasePointer();
        return;
    }
    Steer();
}

void Autopilot::Steer() {
    World& world = engine_.GetWorld();
    UiSystem& ui = engine_.GetUi();
    const Vec2 screen = ui.GetScreen().size;
    InputHandler* handler = FindInputHandler(world);
    if (!handler || screen.x <= 0.0f) return;

    if (steerFrame_++ % kDecisionFrames == 0) {
        targetX_ = AutopilotSteering::ChooseTargetX(AutopilotSteering::Observe(world));
    }
    const MovementMode* mode = MovementManager::GetCurrentMode();
    if (!mode) return;
    const float frameSeconds = engine_.GetSettings().frameSeconds;
    const float wanted = targetX_ - mode->Position().x;
    const float step = std::clamp(wanted, -kMaxSideSpeed * frameSeconds, kMaxSideSpeed * frameSeconds);
    if (std::fabs(step) < 1e-3f) return;
    const float sensitivity = handler->GetDragSensitivity() != 0.0f ? handler->GetDragSensitivity() : 1.0f;
    const float pixels = step / sensitivity * screen.x;

    if (pointerDown_ && (pointer_.x + pixels < kEdgeMargin * screen.x || pointer_.x + pixels > (1.0f - kEdgeMargin) * screen.x)) {
        ReleasePointer();
    }
    if (!pointerDown_) {
        pointer_ = {kPressX * screen.x, kPressY * screen.y};
        ui.PointerDown(0, pointer_);
        pointerDown_ = true;
        return;  // the press lands this frame; the drag starts on the next
    }
    pointer_.x += pixels;
    ui.PointerMove(0, pointer_);
}

void Autopilot::ReleasePointer() {
    if (!pointerDown_) return;
    engine_.GetUi().PointerUp(0, pointer_);
    pointerDown_ = false;
}

bool Autopilot::PressMenuPlay() { return ClickObject(engine_.GetWorld(), kPlayButton); }

bool Autopilot::LeaveOutcomePage(bool completed) {
    return ClickObject(engine_.GetWorld(), completed ? kCompleteContinueButton : kGameOverNoThanksButton);
}

LevelOutcome Autopilot::PlayLevel(uint64_t maxFrames) {
    LevelOutcome result;
    result.level = GameController::LevelNumber();
    // Until the menu is up and settled, play cannot be pressed.
    uint64_t frames = 0;
    for (; frames < maxFrames && !Shown<UIMainMenu>(); ++frames) engine_.StepFrame();
    engine_.StepFrame();
    if (!PressMenuPlay()) {
        Log::Error("[Autopilot]: the play button could not be pressed");
        result.outcome = "timeout";
        return result;
    }
    const int64_t moneyAtStart = CurrencyController::IsInitialized() ? CurrencyController::Get(CurrencyType::Money) : 0;
    const double startTime = engine_.GetWorld().GetTime().CurrentTime();
    playing_ = true;
    steerFrame_ = 0;
    uint64_t played = 0;
    for (; played < maxFrames; ++played) {
        if (Shown<UIComplete>()) {
            result.outcome = "complete";
            break;
        }
        if (Shown<UIGameOver>()) {
            result.outcome = "fail";
            break;
        }
        BeforeFrame();
        engine_.StepFrame();
        if (LevelController::GetStageId() > result.stage) result.stage = LevelController::GetStageId();
    }
    playing_ = false;
    ReleasePointer();
    if (result.outcome.empty()) result.outcome = "timeout";
    result.frames = played;
    result.gameTime = engine_.GetWorld().GetTime().CurrentTime() - startTime;
    if (CurrencyController::IsInitialized()) result.money = CurrencyController::Get(CurrencyType::Money) - moneyAtStart;
    if (PlayerBehavior* squad = PlayerBehavior::Instance()) result.squad = static_cast<int>(squad->GetCharactersCount());
    if (result.stage < 1) result.stage = 1;
    if (result.outcome != "timeout") {
        // Let the outcome page settle (its count-up and coins), then go back to the menu.
        for (int i = 0; i < 150; ++i) engine_.StepFrame();
        if (!LeaveOutcomePage(result.outcome == "complete")) {
            Log::Warning("[Autopilot]: the outcome page has no button back to the menu; returning directly");
            GameController::ReturnToMainMenu();
        }
        for (int i = 0; i < 60; ++i) engine_.StepFrame();
    }
    return result;
}

}  // namespace Lumora
