#include "PagesFixture.h"

#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/records/LevelData.h"
#include "platform/log/Log.h"
#include "ui/PauseManager.h"
#include "ui/UIComplete.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Lumora {
namespace {

// Everything a player can do from the menu on: every control of every page while it can be
// pressed, the back key, the run's two endings while it runs, and waiting. Starting from a
// first launch, every state reached is left by every action it allows (each path replayed on
// a fresh game), and after each action the game must stand in one whole state: one page up,
// the pause menu exactly while time stands still, play running exactly under the game page, a
// pause button there, and a completion's reward in the money once its page has gone.
class PageOrderTest : public Testing::PagesFixture {
protected:
    struct Action {
        const char* name;
        std::function<bool(PageOrderTest&)> available;
        std::function<void(PageOrderTest&)> run;
    };

    static const std::vector<Action>& Actions() {
        auto click = [](const char* name, const char* path) {
            return Action{name, [path](PageOrderTest& t) { return CanClickObject(t.GetWorld(), path); },
                          [path](PageOrderTest& t) { ASSERT_TRUE(t.Click(path)); }};
        };
        auto running = [](PageOrderTest& t) {
            return t.ShownPages() == "game" && GameController::IsGameplayActive() && !PauseManager::Instance()->IsPaused();
        };
        static const std::vector<Action> actions = {
            click("play", kPlay),
            click("pause button", kPause),
            click("resume", kResume),
            click("back to menu", kBackToMenu),
            click("continue", kContinue),
            click("game-over no thanks", kGameOverNoThanks),
            click("multiply", kMultiply),
            click("completion no thanks", kCompleteNoThanks),
            {"escape", [](PageOrderTest&) { return true; }, [](PageOrderTest&) { PauseManager::Instance()->OnEscapePressed(); }},
            {"the squad dies", running, [](PageOrderTest&) { GameController::OnGameFail(); }},
            {"the level ends", running, [](PageOrderTest& t) {
                 t.moneyAtCompletion_ = Money();
                 t.rewardDue_ = LevelController::GetLevelData()->GetRewardAmount();
                 GameController::OnLevelComplete();
             }},
            {"wait", [](PageOrderTest& t) { return t.ShownPages() != "game"; }, [](PageOrderTest& t) { t.Seconds(3.0f); }},
        };
        return actions;
    }

    // A fresh game on the menu, whose reward videos are always watched.
    void Begin() {
        Launch();
        Frames(2);
        HostRewardsVideos();
        moneyAtCompletion_ = -1;
    }

    // Runs one action and lets the pages settle; then checks the state it left.
    void Do(const Action& action) {
        SCOPED_TRACE(action.name);
        const bool wasComplete = ShownPages() == "complete";
        action.run(*this);
        Settle();
        CheckWhole();
        if (wasComplete && ShownPages() != "complete" && moneyAtCompletion_ >= 0) {
            EXPECT_GE(Money(), moneyAtCompletion_ + rewardDue_) << "the completion's reward was not credited";
            moneyAtCompletion_ = -1;
        }
    }

    void CheckWhole() {
        const std::string pages = ShownPages();
        EXPECT_TRUE(pages == "menu" || pages == "game" || pages == "game-over" || pages == "complete")
            << "pages up: \"" << pages << "\"";
        const bool paused = PauseManager::Instance()->IsPaused();
        EXPECT_EQ(paused, GetWorld().GetTime().TimeScale() == 0.0f);
        EXPECT_EQ(paused, ActiveSelf(kPauseMenu));
        if (!paused) {
            EXPECT_EQ(GameController::IsGameplayActive(), pages == "game");
            if (pages == "game") {
                EXPECT_TRUE(ActiveSelf(kPause)) << "a run without a pause button";
            }
        }
        if (pages == "menu") {
            EXPECT_TRUE(LevelController::IsLevelLoaded());
        }
    }

    // What tells states apart: the pages, the pause, and what can be done.
    std::string StateKey() {
        std::string key = ShownPages() + (PauseManager::Instance()->IsPaused() ? " paused" : "") +
                          (GameController::IsGameplayActive() ? " active" : "") + " |";
        for (const Action& action : Actions()) {
            if (action.available(*this)) key += std::string(" ") + action.name;
        }
        return key;
    }

    int32_t moneyAtCompletion_ = -1;
    int32_t rewardDue_ = 0;
};

TEST_F(PageOrderTest, EveryOrderOfControlsLeavesOneWholeState) {
    LogCapture quiet;  // the many runs' load lines
    const std::vector<Action>& actions = Actions();
    // Each path replays a fresh game, so the paths grow many with their length: under
    // AddressSanitizer the longest two steps alone take minutes, and every page and pause is
    // reached within five.
#if defined(__SANITIZE_ADDRESS__)
    constexpr size_t kMaxDepth = 5;
#else
    constexpr size_t kMaxDepth = 7;
#endif
    std::map<std::string, std::vector<size_t>> pathTo;  // each state's first path from the menu
    std::deque<std::string> open;
    Begin();
    pathTo[StateKey()] = {};
    open.push_back(StateKey());
    Stop();
    size_t transitions = 0;

    while (!open.empty()) {
        const std::vector<size_t> path = pathTo[open.front()];
        open.pop_front();
        if (path.size() >= kMaxDepth) continue;
        for (size_t next = 0; next < actions.size(); ++next) {
            Begin();
            for (size_t step : path) Do(actions[step]);
            if (!actions[next].available(*this)) {
                Stop();
                continue;
            }
            std::string trail;
            for (size_t step : path) trail += std::string(actions[step].name) + " > ";
            SCOPED_TRACE(trail + actions[next].name);
            Do(actions[next]);
            ++transitions;
            const std::string reached = StateKey();
            if (!pathTo.contains(reached)) {
                std::vector<size_t> longer = path;
                longer.push_back(next);
                pathTo[reached] = longer;
                open.push_back(reached);
            }
            Stop();
            if (HasFailure()) return;  // one broken path is enough to read
        }
    }
    // Every page and the pause over each of them were reached.
    for (const char* page : {"menu ", "game ", "game-over ", "complete "}) {
        bool seen = false;
        bool pausedOver = false;
        for (const auto& [key, path] : pathTo) {
            seen = seen || key.starts_with(page);
            pausedOver = pausedOver || key.starts_with(std::string(page) + "paused");
        }
        EXPECT_TRUE(seen) << page;
        EXPECT_TRUE(pausedOver) << page;
    }
    EXPECT_GT(transitions, 20u);
}

}  // namespace
}  // namespace Lumora
