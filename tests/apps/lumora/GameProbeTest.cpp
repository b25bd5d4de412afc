// What the web page reads of the game, on the real Game scene headless.
#include "GameProbe.h"

#include "GameSession.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTesting.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace Lumora {
namespace {

constexpr const char* kPlayButton = "Game UI/Main Menu/Play Button";

class GameProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineSettings settings;
        settings.contentFolder = "content";
        settings.dataFolder = data_.Path();
        session_ = std::make_unique<GameSession>(settings);
        ASSERT_TRUE(session_->Start());
        Frames(3);
    }
    void TearDown() override {
        session_.reset();
    }

    Engine& GetEngine() { return session_->GetEngine(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) GetEngine().StepFrame();
    }
    nlohmann::json State() { return nlohmann::json::parse(DescribeGame(GetEngine())); }
    nlohmann::json Target(const char* path) { return nlohmann::json::parse(DescribeUiTarget(GetEngine(), path)); }

    Testing::ScratchFolder data_{"game-probe"};  // declared first: it goes after the session
    std::unique_ptr<GameSession> session_;
};

TEST_F(GameProbeTest, TheMenuThenThePlayedLevelAsThePageReadsThem) {
    nlohmann::json menu = State();
    EXPECT_EQ(menu["page"], "menu");
    EXPECT_EQ(menu["playing"], false);
    EXPECT_EQ(menu["levelNumber"], 0);
    EXPECT_EQ(menu["money"], 0);
    EXPECT_EQ(menu["screen"], nlohmann::json::array({1080.0f, 1920.0f}));

    // The play button as the page taps it: its centre from the top-left corner.
    nlohmann::json play = Target(kPlayButton);
    EXPECT_EQ(play["found"], true);
    EXPECT_EQ(play["clickable"], true);
    const Vec2 tap{play["x"].get<float>(), 1920.0f - play["y"].get<float>()};
    ASSERT_TRUE(ClickAt(GetEngine().GetWorld(), tap));
    Frames(2);
    nlohmann::json game = State();
    EXPECT_EQ(game["page"], "game");
    EXPECT_EQ(game["playing"], true);
    EXPECT_GT(game["squad"]["count"].get<int>(), 0);
    EXPECT_EQ(game["squad"]["x"], 0.0f);

    // A drag of a tenth of the screen moves the squad sideways by a tenth of the drag
    // surface's sensitivity.
    UiSystem& ui = GetEngine().GetUi();
    ui.PointerDown(1, {540.0f, 600.0f});
    Frames(1);
    ui.PointerMove(1, {648.0f, 600.0f});
    Frames(1);
    ui.PointerUp(1, {648.0f, 600.0f});
    Frames(1);
    nlohmann::json moved = State();
    EXPECT_GT(moved["squad"]["x"].get<float>(), 0.5f);
    EXPECT_GT(moved["squad"]["z"].get<float>(), game["squad"]["z"].get<float>());
    // The menu's button is gone with the menu.
    EXPECT_EQ(Target(kPlayButton)["clickable"], false);
}

TEST_F(GameProbeTest, AnObjectThatIsNotThereIsNotFound) {
    nlohmann::json target = Target("Game UI/No Such Button");
    EXPECT_EQ(target["found"], false);
    EXPECT_EQ(target["clickable"], false);
}

}  // namespace
}  // namespace Lumora
