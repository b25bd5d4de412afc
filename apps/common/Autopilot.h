#pragma once

#include "AutopilotSteering.h"
#include "game/movement/InputHandler.h"
#include "platform/math/Vec2.h"
#include "platform/scene/ComponentSearch.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Lumora {

class Engine;

// How one level went, as lumora-sim prints it.
struct LevelOutcome {
    int level = 0;              // the level number as the save counts it (0 first)
    std::string outcome;        // "complete", "fail" or "timeout"
    int stage = 0;              // the stage reached (1, or 2 once the first finish is crossed)
    double gameTime = 0.0;      // scaled seconds from the press of play
    int64_t money = 0;          // money earned during the level
    int squad = 0;              // squad members at the end
    uint64_t frames = 0;        // frames from the press of play to the outcome
    int upgrades = 0;           // upgrade stages the autopilot had bought on the menu by then
    int obstaclesBroken = 0;    // obstacles (the bonus stage's too) broken by the squad's shots
    int dropsCollected = 0;     // drops whose money or heal the squad collected

    std::string ToJson() const;
};

// The main menu's button that opens a page, by the page's name: "store" or "settings". Null for
// any other name.
const char* MenuPageButton(std::string_view page);

// Plays the Game scene as a player would, one frame at a time: presses the real buttons of the
// pages by their object paths (play on the menu; back to the menu from the outcome pages) and
// steers with a held, dragged pointer through the UI event system (AutopilotSteering picks where
// to run). On its first visit to the menu it looks into the store and the settings page, opening
// and closing each by its buttons (it takes and switches nothing there). Call BeforeFrame before
// every engine frame; the window program and the simulator both drive it so.
class Autopilot {
public:
    explicit Autopilot(Engine& engine);
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // Feeds this frame's input.
    void BeforeFrame();
    // The outcome of the last level once its page has been left for the menu, once.
    std::optional<LevelOutcome> TakeOutcome();

    // Steps the engine until one level, from the menu, has been played and left, or maxFrames
    // pass (outcome "timeout"). beforeFrame, if given, runs before each frame's own input.
    LevelOutcome PlayLevel(uint64_t maxFrames, const std::function<void()>& beforeFrame = {});

    // Upgrade stages bought on the menu so far.
    int UpgradesBought() const { return upgradesBought_; }
    // The menu's pages it has opened and closed again ("store", "settings").
    int PagesVisited() const { return pagesVisited_; }

    // True from the press of play to the level's outcome.
    bool IsPlaying() const { return state_ == State::Playing; }
    // Frames played of the current level so far.
    uint64_t PlayFrames() const { return current_.frames; }

private:
    enum class State { WaitingForMenu, Playing, ShowingOutcome };
    enum class PageVisit { Opening, Open, Closing };

    // One step of the look into the menu's pages; false once every page has been seen.
    bool VisitPages();

    void StartLevel();
    void FinishLevel(const char* outcome);
    void Steer();
    void ReleasePointer();
    // The level's counts come from the game's events while a level is played.
    void ListenToLevel();
    void StopListening();
    // Copies the level's counts into `outcome`.
    void TakeCounts(LevelOutcome& outcome);

    Engine& engine_;
    State state_ = State::WaitingForMenu;
    uint64_t stateFrames_ = 0;
    LevelOutcome current_;
    std::optional<LevelOutcome> finished_;
    int64_t moneyAtStart_ = 0;
    double timeAtStart_ = 0.0;
    bool pointerDown_ = false;
    Vec2 pointer_;
    float targetX_ = 0.0f;
    TrackView view_;  // reused between decisions
    AutopilotSteering steering_;
    ComponentSearch<InputHandler> inputHandler_;
    int upgradesBought_ = 0;
    bool doneShopping_ = false;
    size_t nextPage_ = 0;  // into the pages to look at; past the end when all were seen
    PageVisit pageVisit_ = PageVisit::Opening;
    uint64_t pageFrames_ = 0;
    int pagesVisited_ = 0;
    uint32_t obstacleListener_ = 0;  // 0: not listening
    uint32_t dropListener_ = 0;
};

}  // namespace Lumora
