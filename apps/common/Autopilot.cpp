#include "Autopilot.h"

#include "AutopilotSteering.h"

#include "core/ui/UIController.h"
#include "game/economy/BaseUpgrade.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/UpgradeType.h"
#include "game/economy/UpgradesController.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/movement/InputHandler.h"
#include "game/movement/MovementManager.h"
#include "game/movement/MovementMode.h"
#include "game/squad/PlayerBehavior.h"
#include "game/track/Drop.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTesting.h"
#include "ui/UIComplete.h"
#include "ui/UIGameOver.h"
#include "ui/UIMainMenu.h"
#include "ui/UISettings.h"
#include "ui/UIStore.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Lumora {
namespace {

// The buttons a player presses, by object path in the Game scene.
constexpr const char* kPlayButton = "Game UI/Main Menu/Play Button";
constexpr const char* kCompleteContinueButton = "Game UI/Complete/No Thanks";
constexpr const char* kGameOverNoThanksButton = "Game UI/Game Over/No Thanks";

// Steering decisions are made a few times a second, as a player's would be; the finger moves
// towards the chosen lane at a human speed.
constexpr uint64_t kDecisionFrames = 6;
constexpr float kMaxSideSpeed = 14.0f;  // world units per second
// Where the finger goes down: the middle of the lower half, on the game page's drag surface.
constexpr float kPressX = 0.5f;
constexpr float kPressY = 0.3f;
// The finger is lifted and put down again before it would leave this part of the screen.
constexpr float kEdgeMargin = 0.1f;
constexpr uint64_t kMenuSettleFrames = 3;
constexpr uint64_t kOutcomeFrames = 60;
constexpr uint64_t kGiveUpFrames = 20 * 60;

// The menu's buy button of an upgrade, by object path.
std::string UpgradeButton(UpgradeType type) {
    return std::string("Game UI/Main Menu/Safe Area/Upgrades/Rows/Upgrade Item ") + UpgradeTypeName(type) + "/Buy";
}

// The cheapest next stage the money covers, as a thrifty player would buy it; None when none.
UpgradeType AffordableUpgrade() {
    if (!CurrencyController::IsInitialized()) return UpgradeType::None;
    const int32_t money = CurrencyController::Get(CurrencyType::Money);
    UpgradeType cheapest = UpgradeType::None;
    int32_t lowest = 0;
    for (UpgradeType type : {UpgradeType::Damage, UpgradeType::FireRate, UpgradeType::PlayerHealth}) {
        const BaseUpgrade* upgrade = UpgradesController::GetUpgradeByType(type);
        const BaseUpgradeStage* next = upgrade ? upgrade->NextStage() : nullptr;
        if (!next) continue;
        const int32_t cost = next->Price();
        if (cost > money) continue;
        if (cheapest == UpgradeType::None || cost < lowest) {
            cheapest = type;
            lowest = cost;
        }
    }
    return cheapest;
}

// What the game's events count during a level, kept with the engine (not the autopilot) because
// the listeners live in the engine's events: an autopilot dropped in the middle of a level, after
// its engine even, leaves nothing behind that points at it. A plain pointer in each listener, so
// that raising the event copies nothing to the heap.
struct LevelTally {
    int obstaclesBroken = 0;
    int dropsCollected = 0;
};

template <class Page>
bool Shown() {
    Page* page = UIController::GetPage<Page>();
    return page && page->IsPageDisplayed();
}

// The pages of the menu a player looks into: the button that opens each, the page, and its
// close control.
struct MenuPage {
    const char* name;
    const char* openButton;
    bool (*shown)();
    const char* closeButton;
    const char* pageClass;
};
constexpr MenuPage kMenuPages[] = {
    {"store", "Game UI/Main Menu/Safe Area/Store Button", &Shown<UIStore>, "Game UI/Store/Safe Area/Close Button",
     "UIStore"},
    {"settings", "Game UI/Main Menu/Safe Area/Settings Button", &Shown<UISettings>,
     "Game UI/Settings/Panel/Close Button", "UISettings"},
};
// Frames a page is looked at once open, and the most a step may wait for its button or page.
constexpr uint64_t kPageLookFrames = 20;
constexpr uint64_t kPageGiveUpFrames = 5 * 60;

}  // namespace

const char* MenuPageButton(std::string_view page) {
    for (const MenuPage& menuPage : kMenuPages) {
        if (page == menuPage.name) return menuPage.openButton;
    }
    return nullptr;
}

std::string LevelOutcome::ToJson() const {
    char text[384];
    std::snprintf(text, sizeof text,
                  "{\"level\":%d,\"outcome\":\"%s\",\"stage\":%d,\"game_time\":%.3f,\"money\":%lld,\"squad\":%d,"
                  "\"frames\":%llu,\"upgrades\":%d,\"obstacles_broken\":%d,\"drops_collected\":%d}",
                  level, outcome.c_str(), stage, gameTime, static_cast<long long>(money), squad,
                  static_cast<unsigned long long>(frames), upgrades, obstaclesBroken, dropsCollected);
    return text;
}

Autopilot::Autopilot(Engine& engine) : engine_(engine) {}

void Autopilot::ListenToLevel() {
    StopListening();
    Engine::CurrentScope scope(engine_);
    LevelTally* tally = &engine_.Services().Get<LevelTally>();
    *tally = LevelTally();
    obstacleListener_ = ObstacleBehavior::OnObstacleDestroyed().AddListener([tally](IObstacle& obstacle) {
        const auto* broken = dynamic_cast<const ObstacleBehavior*>(&obstacle);
        if (broken && broken->WasBrokenByShot()) ++tally->obstaclesBroken;
    });
    dropListener_ = Drop::OnItemCollected().AddListener([tally](const DropData&) { ++tally->dropsCollected; });
}

void Autopilot::TakeCounts(LevelOutcome& outcome) {
    if (obstacleListener_ == 0) return;
    const LevelTally& tally = engine_.Services().Get<LevelTally>();
    outcome.obstaclesBroken = tally.obstaclesBroken;
    outcome.dropsCollected = tally.dropsCollected;
}

void Autopilot::StopListening() {
    if (obstacleListener_ == 0 && dropListener_ == 0) return;
    Engine::CurrentScope scope(engine_);
    ObstacleBehavior::OnObstacleDestroyed().RemoveListener(obstacleListener_);
    Drop::OnItemCollected().RemoveListener(dropListener_);
    obstacleListener_ = 0;
    dropListener_ = 0;
}

void Autopilot::BeforeFrame() {
    ++stateFrames_;
    switch (state_) {
        case State::WaitingForMenu:
            // A few frames on the menu first, so that it has settled and its button takes a press.
            if (!Shown<UIMainMenu>() || stateFrames_ < kMenuSettleFrames) return;
            if (VisitPages()) return;
            // Money left over from the last level goes into upgrades first, one stage a frame.
            // A press that buys nothing (the panel refuses) ends the shopping for this visit.
            if (const UpgradeType upgrade = AffordableUpgrade(); upgrade != UpgradeType::None && !doneShopping_) {
                const std::string button = UpgradeButton(upgrade);
                const int32_t before = UpgradesController::GetUpgradeByType(upgrade)->UpgradeLevel();
                if (CanClickObject(engine_.GetWorld(), button) && ClickObject(engine_.GetWorld(), button) &&
                    UpgradesController::GetUpgradeByType(upgrade)->UpgradeLevel() > before) {
                    ++upgradesBought_;
                    return;
                }
                doneShopping_ = true;
            }
            if (CanClickObject(engine_.GetWorld(), kPlayButton) && ClickObject(engine_.GetWorld(), kPlayButton)) {
                StartLevel();
            } else if (stateFrames_ == kGiveUpFrames) {
                Log::Error("[Autopilot]: the play button cannot be pressed");
            }
            return;
        case State::Playing:
            if (Shown<UIComplete>()) return FinishLevel("complete");
            if (Shown<UIGameOver>()) return FinishLevel("fail");
            current_.stage = std::max(current_.stage, static_cast<int>(LevelController::GetStageId()));
            ++current_.frames;
            if (GameController::IsGameplayActive()) {
                Steer();
            } else {
                ReleasePointer();
            }
            return;
        case State::ShowingOutcome: {
            // Let the page settle (its count-up and coins, the host's advertisement), then leave
            // by its button as soon as that takes a press.
            if (stateFrames_ < kOutcomeFrames) return;
            const char* button = current_.outcome == "complete" ? kCompleteContinueButton : kGameOverNoThanksButton;
            if (CanClickObject(engine_.GetWorld(), button)) {
                ClickObject(engine_.GetWorld(), button);
            } else if (stateFrames_ < kGiveUpFrames) {
                return;
            } else {
                Log::Warning(std::string("[Autopilot]: \"") + button + "\" never took a press; returning to the menu directly");
                GameController::ReturnToMainMenuUI();
            }
            finished_ = current_;
            doneShopping_ = false;
            state_ = State::WaitingForMenu;
            stateFrames_ = 0;
            return;
        }
    }
}

bool Autopilot::VisitPages() {
    if (nextPage_ >= std::size(kMenuPages)) return false;
    const MenuPage& page = kMenuPages[nextPage_];
    World& world = engine_.GetWorld();
    ++pageFrames_;
    auto next = [&] {
        ++nextPage_;
        pageVisit_ = PageVisit::Opening;
        pageFrames_ = 0;
    };
    switch (pageVisit_) {
        case PageVisit::Opening:
            if (CanClickObject(world, page.openButton) && ClickObject(world, page.openButton)) {
                pageVisit_ = PageVisit::Open;
                pageFrames_ = 0;
            } else if (pageFrames_ >= kPageGiveUpFrames) {
                Log::Warning(std::string("[Autopilot]: the ") + page.name + " page cannot be opened from the menu");
                next();
            }
            return true;
        case PageVisit::Open:
            if (!page.shown() && pageFrames_ < kPageGiveUpFrames) return true;
            if (pageFrames_ < kPageLookFrames) return true;
            if (!ClickObject(world, page.closeButton)) {
                Log::Warning(std::string("[Autopilot]: the ") + page.name + " page cannot be closed by its button");
                UIController::HidePage(PageId{page.pageClass});
            }
            pageVisit_ = PageVisit::Closing;
            pageFrames_ = 0;
            return true;
        case PageVisit::Closing:
            if (page.shown() && pageFrames_ < kPageGiveUpFrames) return true;
            ++pagesVisited_;
            Log::Info(std::string("[Autopilot]: looked into the ") + page.name + " page");
            next();
            return true;
    }
    return false;
}

std::optional<LevelOutcome> Autopilot::TakeOutcome() {
    std::optional<LevelOutcome> outcome = std::move(finished_);
    finished_.reset();
    return outcome;
}

void Autopilot::StartLevel() {
    current_ = LevelOutcome();
    current_.level = GameController::LevelNumber();
    current_.stage = 1;
    current_.upgrades = upgradesBought_;
    moneyAtStart_ = CurrencyController::IsInitialized() ? CurrencyController::Get(CurrencyType::Money) : 0;
    timeAtStart_ = engine_.GetWorld().GetTime().CurrentTime();
    targetX_ = 0.0f;
    state_ = State::Playing;
    stateFrames_ = 0;
    ListenToLevel();
}

void Autopilot::FinishLevel(const char* outcome) {
    ReleasePointer();
    TakeCounts(current_);
    StopListening();
    current_.outcome = outcome;
    current_.gameTime = engine_.GetWorld().GetTime().CurrentTime() - timeAtStart_;
    if (CurrencyController::IsInitialized()) current_.money = CurrencyController::Get(CurrencyType::Money) - moneyAtStart_;
    if (PlayerBehavior* squad = PlayerBehavior::Instance()) current_.squad = static_cast<int>(squad->GetCharactersCount());
    state_ = State::ShowingOutcome;
    stateFrames_ = 0;
}

void Autopilot::Steer() {
    World& world = engine_.GetWorld();
    UiSystem& ui = engine_.GetUi();
    const Vec2 screen = ui.GetScreen().size;
    InputHandler* handler = inputHandler_.FirstActive(world);
    const MovementMode* mode = MovementManager::GetCurrentMode();
    if (!handler || !mode || screen.x <= 0.0f) return;

    if (current_.frames % kDecisionFrames == 1) {
        steering_.Observe(world, view_);
        targetX_ = AutopilotSteering::ChooseTargetX(view_);
    }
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

LevelOutcome Autopilot::PlayLevel(uint64_t maxFrames, const std::function<void()>& beforeFrame) {
    for (uint64_t frame = 0; frame < maxFrames && !engine_.IsQuitRequested(); ++frame) {
        if (beforeFrame) beforeFrame();
        BeforeFrame();
        engine_.StepFrame();
        if (std::optional<LevelOutcome> outcome = TakeOutcome()) {
            // A few frames on the menu, so the next level is loaded behind it.
            for (int i = 0; i < 2; ++i) engine_.StepFrame();
            return *outcome;
        }
    }
    LevelOutcome timedOut = current_;
    if (state_ == State::Playing) TakeCounts(timedOut);
    if (state_ != State::Playing) timedOut.level = GameController::LevelNumber();
    timedOut.outcome = "timeout";
    ReleasePointer();
    return timedOut;
}

}  // namespace Lumora
