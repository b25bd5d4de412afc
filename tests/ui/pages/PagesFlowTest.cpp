#include "PagesFixture.h"

#include "core/ui/UIController.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelNumberSave.h"
#include "game/records/LevelData.h"
#include "game/movement/InputHandler.h"
#include "game/movement/MovementManager.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/PauseManager.h"
#include "ui/UIComplete.h"
#include "ui/UIGame.h"
#include "ui/UIGameOver.h"
#include "ui/UIMainMenu.h"
#include "ui/UIStore.h"
#include "platform/ui/RectTransform.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace Lumora {
namespace {

using Calls = std::vector<std::string>;

class PagesFlowTest : public Testing::PagesFixture {
protected:
    std::string TextOf(const char* path) {
        GameObject* object = Find(path);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "<no text>";
    }
    float ScaleOf(const char* path) {
        GameObject* object = Find(path);
        return object ? object->GetTransform().GetLocalScale().x : -1.0f;
    }
    float TimeScale() { return GetWorld().GetTime().TimeScale(); }
    int LevelNumber() { return GameController::GetSave()->LevelNumber(); }

    // Menu -> play, through the real button.
    void Play() {
        ASSERT_TRUE(Click(kPlay));
        Settle();
        ASSERT_EQ(ShownPages(), "game");
    }
    // Play -> game-over page, opened.
    void Fail() {
        GameController::OnGameFail();
        Settle();
        ASSERT_EQ(ShownPages(), "game-over");
    }
};

TEST_F(PagesFlowTest, TapToPlayStartsTheRunAndShowsThePauseButton) {
    Launch();
    Frames(2);
    ASSERT_EQ(ShownPages(), "menu");
    EXPECT_FALSE(ActiveSelf(kPause));
    host->ClearCalls();

    ASSERT_TRUE(Click(kPlay));
    EXPECT_EQ(HostCalls(), Calls{"StartGame()"});
    EXPECT_TRUE(ActiveSelf(kPause));
    EXPECT_TRUE(GameController::IsGameplayActive());
    Settle();
    EXPECT_EQ(ShownPages(), "game");
    EXPECT_EQ(ScaleOf("Game UI/Main Menu/Safe Area/Tap To Play"), 0.0f);  // hidden with the menu

    // The movement manager drives the squad from the page's drag surface, which covers the screen.
    InputHandler* input = UIController::GetPage<UIGame>()->GetInputHandler();
    ASSERT_NE(input, nullptr);
    ASSERT_NE(LevelController::GetMovementManager(), nullptr);
    EXPECT_EQ(LevelController::GetMovementManager()->GetInputHandler(), input);
    UiSystem& ui = engine->GetUi();
    ui.PointerDown(0, {300.0f, 500.0f});
    ui.PointerMove(0, {300.0f + 108.0f, 500.0f});
    Frames(1);
    EXPECT_TRUE(input->IsPointerDown());
    EXPECT_NEAR(input->DragDirection().x, 0.1f * input->GetDragSensitivity(), 1e-4f);
    ui.PointerUp(0, {408.0f, 500.0f});
    Frames(1);
}

TEST_F(PagesFlowTest, TheStoreButtonSlidesInAfterTheMenuAndOpensTheStore) {
    Launch();
    Frames(1);  // the menu shows when the scene starts
    const UIMainMenuButton& store = UIController::GetPage<UIMainMenu>()->GetStoreButton();
    RectTransform* rect = store.rect.Get();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->GetAnchoredPosition().x, store.rectXPosBehindOfTheScreen);  // waits off screen
    ASSERT_NE(store.savedRectPosX, store.rectXPosBehindOfTheScreen);
    Seconds(UIMainMenu::kStoreSlideInDelay + 0.1f);
    EXPECT_LT(rect->GetAnchoredPosition().x, store.rectXPosBehindOfTheScreen);  // on its way in
    Seconds(store.showHideDuration);
    EXPECT_EQ(rect->GetAnchoredPosition().x, store.savedRectPosX);

    ASSERT_TRUE(Click("Game UI/Main Menu/Safe Area/Store Button"));
    Settle();
    EXPECT_TRUE(UIController::GetPage<UIStore>()->IsPageDisplayed());
}

TEST_F(PagesFlowTest, FailureOffersARevivePaidByARewardVideo) {
    Launch();
    Frames(2);
    Play();
    host->ClearCalls();
    GameController::OnGameFail();
    EXPECT_EQ(HostCalls(), Calls{"ShowAD_YS()"});
    EXPECT_FALSE(ActiveSelf(kPause));

    // The no-thanks control waits for the 0.24 s lead-in and the authored delay.
    const float noThanksAt = UIGameOver::kLeadIn + UIController::GetPage<UIGameOver>()->GetNoThanksDelay();
    Seconds(noThanksAt - 0.1f);
    EXPECT_EQ(ShownPages(), "game-over");
    EXPECT_FALSE(ActiveSelf(kGameOverNoThanks));
    Seconds(0.2f);
    EXPECT_TRUE(ActiveSelf(kGameOverNoThanks));

    // A video that is never reported watched changes nothing.
    host->ClearCalls();
    ASSERT_TRUE(Click(kContinue));
    EXPECT_EQ(HostCalls(), Calls{"ShowAD_JL()"});
    Settle();
    EXPECT_EQ(ShownPages(), "game-over");
    EXPECT_FALSE(GameController::IsGameplayActive());

    // Pressed again, and this time the host reports the reward: the squad is revived.
    HostRewardsVideos();
    host->ClearCalls();
    ASSERT_TRUE(Click(kContinue));
    Frames(1);  // the host's report arrives between frames
    EXPECT_TRUE(GameController::IsGameplayActive());
    Settle();
    EXPECT_EQ(ShownPages(), "game");
    EXPECT_EQ(HostCalls(), Calls{"ShowAD_JL()"});
    EXPECT_TRUE(ActiveSelf(kPause));  // the failure hid it; the revived run can be paused again
    // The pulse of the continue control ended with the page.
    EXPECT_FALSE(UIController::GetPage<UIGameOver>()->GetContinuePingPongCase().IsActive());
}

// A layout binds controls to the pages' public operations and to the host bridge by click
// actions alone: here a free continue on the game-over page and an exit control in the pause
// menu that asks the host for its exit dialog.
TEST_F(PagesFlowTest, ALayoutBindsControlsToPageOperationsAndHostCallsByName) {
    editContent = [](const std::filesystem::path& content) {
        const auto file = content / "templates" / "ui" / "GameUI.json";
        nlohmann::json layout = nlohmann::json::parse(std::ifstream(file));
        auto button = [](const char* name, float y, nlohmann::json calls, nlohmann::json extra = nlohmann::json::array()) {
            nlohmann::json components = {
                {{"type", "RectTransform"}, {"sizeDelta", {400, 120}}, {"anchoredPosition", {0, y}}},
                {{"type", "Image"}},
                {{"type", "Button"}, {"onClickCalls", std::move(calls)}}};
            for (auto& component : extra) components.push_back(component);
            return nlohmann::json{{"name", name}, {"layer", "UI"}, {"components", components}};
        };
        for (auto& page : layout["children"]) {
            if (page["name"] == "Game Over") {
                page["children"].push_back(
                    button("Free Continue", -800, {{{"target", "Game Over"}, {"action", "ContinueButtonNojil"}}}));
            }
            if (page["name"] != "Pause") continue;
            for (auto& child : page["children"]) {
                if (child["name"] != "Pause Menu") continue;
                child["children"].push_back(button("Exit", -400, {{{"action", "GameExit"}}}, {{{"type", "ShowAD"}}}));
            }
        }
        std::ofstream(file) << layout.dump(1);
    };
    Launch();
    Frames(2);
    Play();
    Fail();
    host->ClearCalls();
    ASSERT_TRUE(Click("Game UI/Game Over/Free Continue"));
    Settle();
    EXPECT_EQ(ShownPages(), "game");
    EXPECT_TRUE(GameController::IsGameplayActive());
    EXPECT_TRUE(HostCalls().empty());  // no video asked for

    ASSERT_TRUE(Click(kPause));
    host->ClearCalls();
    ASSERT_TRUE(Click("Game UI/Pause/Pause Menu/Exit"));
    EXPECT_EQ(HostCalls(), Calls{"GameExit()"});
}

TEST_F(PagesFlowTest, NoThanksAfterAFailureReturnsToTheMenuWithTheSameLevel) {
    Launch();
    Frames(2);
    Play();
    Fail();
    Seconds(2.0f);
    host->ClearCalls();
    ASSERT_TRUE(Click(kGameOverNoThanks));
    Settle();
    EXPECT_EQ(ShownPages(), "menu");
    EXPECT_EQ(LevelNumber(), 0);
    EXPECT_TRUE(LevelController::IsLevelLoaded());
    EXPECT_TRUE(HostCalls().empty());
    EXPECT_FALSE(GameController::IsGameplayActive());
}

TEST_F(PagesFlowTest, CompletionCountsAndCreditsTheRewardAndAVideoTriplesItOnTop) {
    Launch();
    Frames(2);
    Play();
    ASSERT_NE(LevelController::GetLevelData(), nullptr);
    const int32_t reward = LevelController::GetLevelData()->GetRewardAmount();
    ASSERT_GT(reward, 0);
    const int32_t before = Money();
    host->ClearCalls();

    GameController::OnLevelComplete();
    EXPECT_EQ(HostCalls(), Calls{"ShowAD_YS()"});
    EXPECT_EQ(LevelNumber(), 1);
    EXPECT_EQ(ShownPages(), "complete");
    const char* amount = "Game UI/Complete/Safe Area/Reward/Amount";
    EXPECT_EQ(TextOf(amount), "+0");
    EXPECT_FALSE(Click(kCompleteNoThanks));  // nothing to press before the reward is in

    // The count runs up to the reward in 0.3 s without ever showing more than it has counted.
    std::vector<int> shown;
    for (int frame = 0; frame < 20; ++frame) {
        Frames(1);
        shown.push_back(std::stoi(TextOf(amount).substr(1)));
    }
    EXPECT_EQ(TextOf(amount), "+" + std::to_string(reward));
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_LE(shown[i - 1], shown[i]);
    EXPECT_EQ(Money(), before);  // credited when the first coin lands, not before

    Seconds(1.5f);
    EXPECT_EQ(Money(), before + reward);
    Seconds(2.0f);
    EXPECT_EQ(Money(), before + reward);  // once, though ten coins land
    EXPECT_EQ(TextOf("Game UI/Complete/No Thanks/Caption"), UIComplete::NO_THANKS_TEXT);

    // The multiply video: three times the reward on top, and the caption says continue.
    HostRewardsVideos();
    host->ClearCalls();
    ASSERT_TRUE(Click(kMultiply));
    EXPECT_EQ(HostCalls(), Calls{"ShowAD_JL()"});
    Seconds(3.0f);
    EXPECT_EQ(Money(), before + 4 * reward);
    EXPECT_EQ(TextOf(amount), "+" + std::to_string(3 * reward));
    EXPECT_EQ(TextOf("Game UI/Complete/No Thanks/Caption"), UIComplete::CONTINUE_TEXT);
    EXPECT_FALSE(Click(kMultiply));  // once per showing

    // A second report of the same video (the bridge keeps its callback) pays nothing more.
    host->PostToGame("ADSS", "RVCallBack", "");
    Seconds(3.0f);
    EXPECT_EQ(Money(), before + 4 * reward);

    ASSERT_TRUE(Click(kCompleteNoThanks));
    Settle();
    EXPECT_EQ(ShownPages(), "menu");
    EXPECT_EQ(LevelNumber(), 1);
    EXPECT_TRUE(LevelController::IsLevelLoaded());
    EXPECT_EQ(LevelController::Instance()->GetLevelIndex(), 1);  // the next level stands behind the menu
}

TEST_F(PagesFlowTest, PauseStopsScaledTimeAndResumeOrReturnRestartsIt) {
    struct Case {
        const char* leaveBy;
        const char* button;
        const char* pagesAfter;
        bool pauseButtonAfter;
        bool playAfter;
    } cases[] = {
        {"resume", kResume, "game", true, true},
        {"back to the menu", kBackToMenu, "menu", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leaveBy);
        Launch();
        Frames(2);
        Play();
        host->ClearCalls();
        ASSERT_TRUE(Click(kPause));
        EXPECT_EQ(HostCalls(), Calls{"ShowAD_YS()"});
        EXPECT_TRUE(ActiveSelf(kPauseMenu));
        EXPECT_EQ(TimeScale(), 0.0f);
        EXPECT_TRUE(PauseManager::Instance()->IsPaused());

        const double scaledBefore = GetWorld().GetTime().CurrentTime();
        const double unscaledBefore = GetWorld().GetTime().UnscaledTime();
        Seconds(1.0f);
        EXPECT_EQ(GetWorld().GetTime().CurrentTime(), scaledBefore);
        EXPECT_GT(GetWorld().GetTime().UnscaledTime(), unscaledBefore + 0.9);

        ASSERT_TRUE(Click(c.button));
        EXPECT_EQ(HostCalls(), (Calls{"ShowAD_YS()", "ShowAD_YS()"}));
        EXPECT_EQ(TimeScale(), 1.0f);
        EXPECT_FALSE(ActiveSelf(kPauseMenu));
        EXPECT_FALSE(PauseManager::Instance()->IsPaused());
        EXPECT_EQ(ActiveSelf(kPause), c.pauseButtonAfter);
        EXPECT_EQ(GameController::IsGameplayActive(), c.playAfter);
        Settle();
        EXPECT_EQ(ShownPages(), c.pagesAfter);
        Stop();
    }
}

TEST_F(PagesFlowTest, ReloadingTheSceneWhilePausedLetsTimeRunAgain) {
    Launch();
    Frames(2);
    Play();
    ASSERT_TRUE(Click(kPause));
    ASSERT_EQ(TimeScale(), 0.0f);
    ASSERT_TRUE(engine->LoadScene("Game"));
    Frames(2);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(ShownPages(), "menu");
}

TEST_F(PagesFlowTest, PageAnimationsOnUnscaledTimeRunWhilePaused) {
    Launch();
    Frames(2);
    Play();
    ASSERT_TRUE(Click(kPause));
    ASSERT_EQ(TimeScale(), 0.0f);

    // The squad dies under the pause menu: the game-over background fades in on unscaled time,
    // while the heading waits for its scaled lead-in.
    GameController::OnGameFail();
    Seconds(1.0f);
    GameObject* background = Find("Game UI/Game Over/Background");
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->GetComponent<CanvasGroup>()->GetAlpha(), 1.0f);
    EXPECT_EQ(ScaleOf("Game UI/Game Over/Level Failed"), 0.0f);

    // Resumed, the lead-in runs and the continue control scales in (scaled time: paused, both
    // stand still and no pulse has started yet).
    PauseManager::Instance()->ResumeGame();
    Seconds(0.3f);
    PauseManager::Instance()->PauseGame();
    const float heading = ScaleOf("Game UI/Game Over/Level Failed");
    const float continueScale = ScaleOf(kContinue);
    EXPECT_GT(continueScale, 0.0f);
    Seconds(0.5f);
    EXPECT_EQ(ScaleOf("Game UI/Game Over/Level Failed"), heading);
    EXPECT_EQ(ScaleOf(kContinue), continueScale);
    EXPECT_FALSE(UIController::GetPage<UIGameOver>()->GetContinuePingPongCase().IsActive());

    // Once it has scaled in it pulses, and the pulse goes on (unscaled) while paused.
    PauseManager::Instance()->ResumeGame();
    Seconds(0.5f);
    PauseManager::Instance()->PauseGame();
    std::vector<float> pulse;
    for (int i = 0; i < 3; ++i) {
        Seconds(0.2f);
        pulse.push_back(ScaleOf(kContinue));
    }
    EXPECT_NE(pulse[0], pulse[1]);
    EXPECT_NE(pulse[1], pulse[2]);
    for (float scale : pulse) {
        EXPECT_GE(scale, 1.0f);
        EXPECT_LE(scale, 1.05f + 1e-4f);
    }
    EXPECT_TRUE(UIController::GetPage<UIGameOver>()->GetContinuePingPongCase().IsActive());
}

TEST_F(PagesFlowTest, EscapeTogglesPauseAnywhereAndAsksForAnAdvertisementEachTime) {
    Launch();
    Frames(2);
    PauseManager* pause = PauseManager::Instance();
    ASSERT_NE(pause, nullptr);
    host->ClearCalls();

    pause->OnEscapePressed();  // in the main menu, too
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_EQ(TimeScale(), 0.0f);
    pause->OnEscapePressed();
    EXPECT_FALSE(pause->IsPaused());
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(HostCalls(), (Calls{"ShowAD_YS()", "ShowAD_YS()"}));
    // Resume shows the pause button even where it was hidden.
    EXPECT_TRUE(ActiveSelf(kPause));

    // After the pause menu's return to the menu, the next Escape pauses again.
    Play();
    pause->OnEscapePressed();
    ASSERT_TRUE(Click(kBackToMenu));
    Settle();
    EXPECT_EQ(ShownPages(), "menu");
    pause->OnEscapePressed();
    EXPECT_TRUE(pause->IsPaused());
    EXPECT_TRUE(ActiveSelf(kPauseMenu));
}

// The reward's coins look like the counter's coin and pass beneath the heading and the amount:
// they fly in the page's coin layer, which stands between the backdrop and the texts.
TEST_F(PagesFlowTest, RewardCoinsAreTintedLikeTheCounterAndFlyUnderTheTexts) {
    Launch();
    Frames(2);
    Play();
    GameController::OnLevelComplete();
    Seconds(0.7f);  // the count and the push are over: the coins are out
    GameObject* layer = Find("Game UI/Complete/Coin Layer");
    GameObject* page = Find("Game UI/Complete");
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(page, nullptr);
    ASSERT_FALSE(layer->GetChildren().empty()) << "no coin flies in the page's layer";
    const Color counter = Find("Game UI/Complete/Safe Area/Coins/Icon")->GetComponent<Image>()->GetColor();
    for (GameObject* coin : layer->GetChildren()) {
        const Color tint = coin->GetComponent<Image>()->GetColor();
        EXPECT_EQ(tint.r, counter.r);
        EXPECT_EQ(tint.g, counter.g);
        EXPECT_EQ(tint.b, counter.b);
    }
    // Drawn in sibling order: backdrop, coins, then the heading and the amount.
    EXPECT_LT(Find("Game UI/Complete/Background")->GetSiblingIndex(), layer->GetSiblingIndex());
    EXPECT_LT(layer->GetSiblingIndex(), Find("Game UI/Complete/Safe Area")->GetSiblingIndex());
}

}  // namespace
}  // namespace Lumora
