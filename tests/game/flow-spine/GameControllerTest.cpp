/*
 * Checks the static operations of GameController against what a player would see: the page shown,
 * the level label, the saved level number and the levels loaded. Loads are observed through the
 * log, by putting a LogCapture in place just before the action of interest and counting the load
 * messages it holds. Most tests launch the game, call an operation or press a button, then let
 * frames pass or call Settle so that the pages finish changing. Saved level numbers count from 0,
 * while the label counts from 1.
 */
#include "GameFlowFixture.h"

#include "core/ui/UIController.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelNumberSave.h"
#include "game/flow/UILevelNumberText.h"
#include "game/records/LevelsDatabase.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"
#include "ui/UIComplete.h"
#include "ui/UIGame.h"
#include "ui/UIGameOver.h"
#include "ui/UIMainMenu.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Lumora {
namespace {

// The start of the message logged for a level load; the saved number follows directly. It has to
// match the logged text character for character, or the load counts drop to zero.
constexpr const char* kLoadLevel = "------------加载下一关";

// Writes settings that hold this one entry, so tests can choose whether a level is built behind
// the menu.
std::string GameData(bool loadLevelInMainMenu) {
    return std::string("{ \"loadLevelInMainMenu\": ") + (loadLevelInMainMenu ? "true" : "false") + " }";
}

class GameControllerTest : public Testing::GameFlowFixture {
protected:
    std::string LabelText() {
        GameObject* label = GetWorld().FindObject("Game UI/Level Number");
        // A missing label gives a text that no expected label equals, so the comparison fails with
        // a readable message instead of a null access.
        return label ? label->GetComponent<Text>()->GetText() : "<no label>";
    }
    static size_t Loads(const LogCapture& capture, int levelNumber) {
        return capture.Count(kLoadLevel + std::to_string(levelNumber));
    }
    // Counts loads of whatever level, by prefix. Together with Loads it pins down a single load:
    // one for the expected number and one in all means that no other level was built on the side.
    static size_t AllLoads(const LogCapture& capture) {
        size_t count = 0;
        for (const LogEntry& entry : capture.Entries()) count += entry.message.starts_with(kLoadLevel) ? 1 : 0;
        return count;
    }
    // Gives false both for a page that does not exist and for one that is not displayed, so a
    // negative check alone does not prove that the page is there.
    template <class Page>
    static bool Shown() {
        Page* page = UIController::GetPage<Page>();
        return page && page->IsPageDisplayed();
    }
};

TEST_F(GameControllerTest, GameplayIsActiveExactlyWhilePlayRuns) {
    Launch();
    EXPECT_FALSE(GameController::IsGameplayActive()) << "creation";
    // The steps run in one launch and each starts from the state the previous one left, so their
    // order is part of the test. ReturnToMainMenu comes while play is active to show that it
    // leaves the flag alone, unlike ReturnToMainMenuUI.
    struct Step {
        const char* name;
        std::function<void()> run;
        bool activeAfter;
    } steps[] = {
        {"StartLevel", [] { GameController::StartLevel(); }, true},
        {"ReturnToMainMenu (unchanged)", [] { GameController::ReturnToMainMenu(); }, true},
        {"StartLevel again", [] { GameController::StartLevel(); }, true},
        {"OnGameFail", [] { GameController::OnGameFail(); }, false},
        {"OnRevive", [] { GameController::OnRevive(); }, true},
        {"OnChestReached", [] { GameController::OnChestReached(); }, false},
        {"OnRevive again", [] { GameController::OnRevive(); }, true},
        {"OnLevelComplete", [] { GameController::OnLevelComplete(); }, false},
        {"OnRevive after completion", [] { GameController::OnRevive(); }, true},
        {"ReturnToMainMenuUI", [] { GameController::ReturnToMainMenuUI(); }, false},
        {"StartLevel from the menu", [] { GameController::StartLevel(); }, true},
        // Last: it destroys the content pools, which only a reload of the scene brings back.
        {"Unload (unchanged)", [] { GameController::Unload(); }, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.run();
        // Asked once directly after the call and once after Settle: the flag must change at once,
        // and nothing that finishes later, such as a page transition, may change it back.
        EXPECT_EQ(GameController::IsGameplayActive(), step.activeAfter);
        Settle();
        EXPECT_EQ(GameController::IsGameplayActive(), step.activeAfter);
    }
}

TEST_F(GameControllerTest, FirstLaunchShowsLevelOneAndLoadsTheFirstLevelBehindTheMenu) {
    // In place before Launch, because the first level is loaded during the launch itself.
    LogCapture capture;
    Launch();  // the authored settings build the level behind the menu
    Frames(1);
    ASSERT_NE(GameController::GetSave(), nullptr);
    EXPECT_EQ(GameController::GetSave()->levelNumber, 0);
    EXPECT_EQ(LabelText(), "关卡 1");
    EXPECT_EQ(Loads(capture, 0), 1u);
    EXPECT_EQ(AllLoads(capture), 1u);
    EXPECT_TRUE(LevelController::IsLevelLoaded());
    EXPECT_TRUE(Shown<UIMainMenu>());
    EXPECT_TRUE(UILevelNumberText::IsDisplayed());
}

TEST_F(GameControllerTest, ChoosingALevelSavesItRelabelsTheMenuAndBuildsItBehind) {
    Launch();
    Frames(1);
    // Set up only after the launch, so the first level's load is not counted with the one that
    // ChooseLevel causes.
    LogCapture capture;
    GameController::ChooseLevel(2);
    Frames(1);
    EXPECT_EQ(GameController::LevelNumber(), 2);
    // The label shows the saved number plus one: 2 is displayed as level 3.
    EXPECT_EQ(LabelText(), "关卡 3");
    EXPECT_EQ(Loads(capture, 2), 1u);
    EXPECT_EQ(AllLoads(capture), 1u);
    EXPECT_TRUE(Shown<UIMainMenu>());
}

// The game settings reach the level controller: past the last level it plays that level again,
// or with randomizeLevelsAfterReachingLast any of them.
TEST_F(GameControllerTest, LevelNumbersPastTheLastFollowTheRandomizeSetting) {
    for (bool randomize : {false, true}) {
        SCOPED_TRACE(randomize);
        Launch(std::string(R"({ "loadLevelInMainMenu": true, "randomizeLevelsAfterReachingLast": )") +
               (randomize ? "true" : "false") + " }");
        Frames(1);
        // A set keeps each level index once, so its size tells how many different levels came up
        // over the twenty choices.
        std::set<int> played;
        for (int i = 0; i < 20; ++i) {
            GameController::ChooseLevel(250);  // past the last shipped level
            // Read with no frame in between: the index is settled within the ChooseLevel call.
            played.insert(LevelController::Instance()->GetLevelIndex());
        }
        // Covers both settings in one line: without randomizing, the set must hold a single index;
        // with it, more than one. Draws may repeat, so no exact number is asked for.
        EXPECT_EQ(played.size() > 1, randomize);
        Stop();
    }
}

TEST_F(GameControllerTest, StartLevelLoadsOnlyWhatIsNotLoaded) {
    struct Case {
        bool loadLevelInMainMenu;
        size_t loadsByStart;
    } cases[] = {
        {false, 1},  // nothing behind the menu: StartLevel builds the level
        {true, 0},   // already built behind the menu
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadLevelInMainMenu);
        Launch(GameData(c.loadLevelInMainMenu));
        Frames(1);
        // Makes sure the two cases really start differently, or the load counts below would show
        // nothing.
        EXPECT_EQ(LevelController::IsLevelLoaded(), c.loadLevelInMainMenu);
        // Created after the launch, so a level built behind the menu is not taken for one that
        // StartLevel loaded.
        LogCapture capture;
        GameController::StartLevel();
        EXPECT_EQ(Loads(capture, 0), c.loadsByStart);
        EXPECT_TRUE(capture.Contains("GameStart"));
        EXPECT_TRUE(LevelController::IsLevelLoaded());
        // The level is there as soon as StartLevel returns, but the pages need time to change
        // over.
        Settle();
        EXPECT_TRUE(Shown<UIGame>());
        EXPECT_FALSE(Shown<UIMainMenu>());
        Stop();
    }
}

TEST_F(GameControllerTest, CompletionCountsTheLevelBeforeTheMenuLoadsTheNext) {
    Launch();
    GameController::StartLevel();
    Settle();
    GameController::OnLevelComplete();
    // The label follows at the moment of completion.
    EXPECT_EQ(GameController::GetSave()->levelNumber, 1);
    EXPECT_EQ(LabelText(), "关卡 2");
    Settle();
    EXPECT_TRUE(Shown<UIComplete>());
    // Four seconds, to cover the counting of the reward as well as the delay behind it.
    Frames(240);  // the no-thanks control comes 1.5 s after the reward has been counted and credited

    LogCapture capture;
    ASSERT_TRUE(ClickObject(GetWorld(), "Game UI/Complete/No Thanks"));
    EXPECT_EQ(AllLoads(capture), 0u);  // nothing happens before the page has closed
    Settle();
    EXPECT_FALSE(Shown<UIComplete>());
    EXPECT_TRUE(Shown<UIMainMenu>());
    EXPECT_EQ(Loads(capture, 1), 1u);
    EXPECT_EQ(AllLoads(capture), 1u);
    // Still 1 after the return: the level is counted once, at completion, and not again on the way
    // to the menu.
    EXPECT_EQ(GameController::GetSave()->levelNumber, 1);
}

TEST_F(GameControllerTest, FailureAndNoThanksKeepTheLevelNumber) {
    Launch();
    GameController::StartLevel();
    Settle();
    GameController::OnGameFail();
    Settle();
    EXPECT_TRUE(Shown<UIGameOver>());
    EXPECT_FALSE(Shown<UIGame>());
    // Pressing earlier would fail, since the control is not there yet when the page has just
    // settled.
    Frames(90);  // the no-thanks control comes a moment after the page

    LogCapture capture;
    ASSERT_TRUE(ClickObject(GetWorld(), "Game UI/Game Over/No Thanks"));
    Settle();
    EXPECT_TRUE(Shown<UIMainMenu>());
    EXPECT_FALSE(Shown<UIGameOver>());
    // A failure leaves the save alone, so the label and the level loaded next stay the same too.
    EXPECT_EQ(GameController::GetSave()->levelNumber, 0);
    EXPECT_EQ(LabelText(), "关卡 1");
    EXPECT_EQ(Loads(capture, 0), 1u);  // the same level again behind the menu
    EXPECT_EQ(AllLoads(capture), 1u);
}

TEST_F(GameControllerTest, TheLabelComesBackWhenThePauseMenuReturnsToTheMenu) {
    // The game page scales the label out while the menu scales it in, in the same frame.
    Launch();
    GameController::StartLevel();
    Settle();
    GameController::ReturnToMainMenuUI();
    Settle();
    EXPECT_TRUE(Shown<UIMainMenu>());
    EXPECT_TRUE(UILevelNumberText::IsDisplayed());
    GameObject* label = GetWorld().FindObject("Game UI/Level Number");
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->GetComponent<Text>()->IsEnabled());
    // Being enabled is not enough, as a label scaled to nothing is invisible as well. Full scale
    // shows that scaling in won over scaling out.
    EXPECT_NEAR(label->GetTransform().GetLocalScale().x, 1.0f, 1e-5f);
}

TEST_F(GameControllerTest, ALevelNumberPastTheLastPlaysTheLastOrARandomLevelAsTheSettingsSay) {
    struct Case {
        bool randomize;
        bool expectSeveral;  // several different levels over the loads
    } cases[] = {
        {false, false},  // the last level, every time
        {true, true},    // a new draw at every load
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.randomize);
        Launch(std::string(R"({ "loadLevelInMainMenu": true, "randomizeLevelsAfterReachingLast": )") +
               (c.randomize ? "true" : "false") + " }");
        Frames(1);
        const LevelsDatabase* database = LevelController::GetDatabase();
        ASSERT_NE(database, nullptr);
        // Taken from the database, so the test keeps working when levels are added or removed.
        const int levelCount = static_cast<int>(database->GetLevels().size());
        std::set<int> played;
        for (int load = 0; load < 16; ++load) {
            // Chosen anew in each pass, because the draw is made per load. A single load could not
            // tell a random level from the last one.
            GameController::ChooseLevel(levelCount + 17);  // a save well past the last level
            Frames(1);
            ASSERT_TRUE(LevelController::IsLevelLoaded());
            const int index = LevelController::Instance()->GetLevelIndex();
            // A number past the end must still be turned into a valid index, whichever way the
            // setting points.
            ASSERT_GE(index, 0);
            ASSERT_LT(index, levelCount);
            played.insert(index);
        }
        if (c.expectSeveral) {
            EXPECT_GT(played.size(), 1u);
        } else {
            // Indices count from 0: with 10 levels, the number 27 has to give index 9 in all 16
            // loads, so the set holds just that one.
            EXPECT_EQ(played, std::set<int>{levelCount - 1});
        }
        Stop();
    }
}

TEST_F(GameControllerTest, BrokenSettingsOrAMissingSiblingAreLoggedAndTheGameStillStarts) {
    // Edits the scene before it is loaded, by copying the first object's components except
    // UpgradesController into a new array. Building a new array avoids erasing from the one being
    // walked.
    auto withoutUpgrades = [](nlohmann::json& scene) {
        nlohmann::json kept = nlohmann::json::array();
        for (const auto& component : scene["objects"][0]["components"]) {
            if (component["type"] != "UpgradesController") kept.push_back(component);
        }
        scene["objects"][0]["components"] = kept;
    };
    // Each case names the errors to expect and whether a level still gets built behind the menu. A
    // 1 where true or false belongs is refused, not converted, and the defaults then apply.
    struct Case {
        const char* what;
        std::string gameData;
        std::function<void(nlohmann::json&)> editScene;
        std::vector<std::string> errors;
        bool levelBehindMenu;
    } cases[] = {
        {"a setting of the wrong type", R"({ "loadLevelInMainMenu": 1 })", {},
         {"/loadLevelInMainMenu", "[Game Controller]: the game settings could not be read; defaults are used"},
         false},  // the defaults build nothing behind the menu
        {"no upgrades controller on the object", {}, withoutUpgrades,
         {"Game Controller doesn't have UpgradesController script added to it"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Has to exist before Launch, since the errors are logged while the game starts.
        LogCapture capture;
        Launch(c.gameData, c.editScene);
        Frames(1);
        for (const std::string& error : c.errors) EXPECT_TRUE(capture.ContainsSubstring(error)) << error;
        // The heart of the test: the error is reported, yet the player still arrives at the menu.
        EXPECT_TRUE(Shown<UIMainMenu>());
        EXPECT_EQ(LevelController::IsLevelLoaded(), c.levelBehindMenu);
        Stop();
    }
}

// The operations are static and can be called at any time, so each must cope with there being no
// controller instance behind it.
TEST_F(GameControllerTest, OperationsWithoutAControllerAreLoggedAndDoNothing) {
    Engine engine;  // with no Game scene loaded
    struct Case {
        const char* name;
        std::function<void()> run;
    } cases[] = {
        {"StartLevel", [] { GameController::StartLevel(); }},
        {"OnGameFail", [] { GameController::OnGameFail(); }},
        {"OnRevive", [] { GameController::OnRevive(); }},
        {"OnLevelComplete", [] { GameController::OnLevelComplete(); }},
        {"ReturnToMainMenu", [] { GameController::ReturnToMainMenu(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        c.run();
        // The message carries the operation's own name, so a name mixed up between two operations
        // fails here.
        EXPECT_TRUE(capture.Contains(std::string("[Game Controller]: ") + c.name +
                                     " was called, but there is no game controller"));
        // StartLevel and OnRevive normally switch play on; without a controller they must leave it
        // off.
        EXPECT_FALSE(GameController::IsGameplayActive());
    }
}

}  // namespace
}  // namespace Lumora
