#include "GameFlowFixture.h"

#include "core/camera/CameraController.h"
#include "core/save/SaveController.h"
#include "core/ui/UIController.h"
#include "game/economy/CurrencyController.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelNumberSave.h"
#include "game/records/LevelData.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/PlayerBehavior.h"
#include "game/squad/TargetDetector.h"
#include "platform/host/DesktopHostBridge.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"
#include "ui/UIComplete.h"
#include "ui/UIGame.h"
#include "ui/UIGameOver.h"
#include "ui/UIMainMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Lumora {
namespace {

constexpr const char* kPlayButton = "Game UI/Main Menu/Play Button";

class GameSceneTest : public Testing::GameFlowFixture {
protected:
    bool PauseButtonShown() {
        GameObject* button = GetWorld().FindObject("Game UI/Pause/Pause Button");
        return button && button->IsActiveSelf();
    }
    std::string Label() { return GetWorld().FindObject("Game UI/Level Number")->GetComponent<Text>()->GetText(); }
};

TEST_F(GameSceneTest, APlayerGoesFromTheMenuThroughFailureAndReviveToTheNextLevel) {
    Launch();
    Frames(2);
    EXPECT_EQ(ShownPages(), "menu");
    EXPECT_EQ(Label(), "关卡 1");
    EXPECT_FALSE(PauseButtonShown());
    EXPECT_TRUE(engine->GetAudio().IsMusicPlaying());
    EXPECT_NE(GetWorld().FindObject("[SAVE CALLBACK RECIEVER]"), nullptr);

    // Tap to play, as a player would.
    ASSERT_TRUE(ClickObject(GetWorld(), kPlayButton));
    EXPECT_EQ(host->Count("StartGame"), 1u);
    EXPECT_TRUE(PauseButtonShown());
    EXPECT_TRUE(GameController::IsGameplayActive());
    Settle();
    EXPECT_EQ(ShownPages(), "game");
    {
        LogCapture capture;  // the menu's canvas is off: its button cannot be pressed during play
        EXPECT_FALSE(ClickObject(GetWorld(), kPlayButton));
    }

    // The squad dies in stage 1 (driven directly until the squad exists).
    GameController::OnGameFail();
    EXPECT_EQ(host->Count("ShowAD_YS"), 1u);
    EXPECT_EQ(SoundsPlayed("lose"), 1u);
    EXPECT_FALSE(PauseButtonShown());
    Settle();
    EXPECT_EQ(ShownPages(), "game-over");

    GameController::OnRevive();
    EXPECT_TRUE(GameController::IsGameplayActive());
    Settle();
    EXPECT_EQ(ShownPages(), "game");
    EXPECT_TRUE(PauseButtonShown());  // the run goes on, and can be paused again

    // The level ends.
    GameController::OnLevelComplete();
    EXPECT_EQ(host->Count("ShowAD_YS"), 2u);
    EXPECT_EQ(SoundsPlayed("win"), 1u);
    EXPECT_EQ(Label(), "关卡 2");
    Settle();
    EXPECT_EQ(ShownPages(), "complete");
    Frames(240);  // the no-thanks control comes 1.5 s after the reward has been counted and credited

    ASSERT_TRUE(ClickObject(GetWorld(), "Game UI/Complete/No Thanks"));
    Settle();
    EXPECT_EQ(ShownPages(), "menu");
    EXPECT_FALSE(GameController::IsGameplayActive());
    EXPECT_EQ(GameController::GetSave()->LevelNumber(), 1);
    EXPECT_TRUE(LevelController::IsLevelLoaded());

    // And on to the next run.
    ASSERT_TRUE(ClickObject(GetWorld(), kPlayButton));
    EXPECT_EQ(host->Count("StartGame"), 2u);
    Settle();
    EXPECT_EQ(ShownPages(), "game");
}

// Behind the menu the squad's figure stands at the level's spawn point, a figure only (no member,
// so nothing on the road reaches it); play replaces it with the squad, which runs from there, and
// the menu that follows shows the figure again.
TEST_F(GameSceneTest, TheMenuShowsTheSquadStandingAtItsSpawnPointAndPlayRunsItFromThere) {
    Launch();
    Frames(30);
    PlayerBehavior* squad = PlayerBehavior::Instance();
    ASSERT_NE(squad, nullptr);
    const float spawnZ = LevelController::GetLevelData()->GetPlayerSpawnPositionZ();
    EXPECT_EQ(squad->GetCharactersCount(), 0u);
    CharacterBehavior* standing = squad->GetStandingFigure();
    ASSERT_NE(standing, nullptr);
    EXPECT_TRUE(standing->GetGameObject().IsActiveSelf());
    EXPECT_NEAR(standing->GetTransform().GetPosition().z, spawnZ, 1.0f);
    EXPECT_FALSE(squad->IsShooting());
    EXPECT_FALSE(squad->GetTargetDetector()->GetGameObject().IsActiveSelf());

    ASSERT_TRUE(ClickObject(GetWorld(), kPlayButton));
    EXPECT_EQ(squad->GetStandingFigure(), nullptr);
    ASSERT_EQ(squad->GetCharactersCount(), 1u);
    EXPECT_EQ(squad->GetDamageModifiers().size(), 1u);
    Frames(60);
    EXPECT_GT(squad->GetFirstCharacter()->GetTransform().GetPosition().z, spawnZ + 1.0f);

    GameController::ReturnToMainMenuUI();
    Settle();
    EXPECT_EQ(ShownPages(), "menu");
    EXPECT_EQ(squad->GetCharactersCount(), 0u);
    ASSERT_NE(squad->GetStandingFigure(), nullptr);
    EXPECT_NEAR(squad->GetStandingFigure()->GetTransform().GetPosition().z, spawnZ, 1.0f);
}

TEST_F(GameSceneTest, ReloadBuildsTheSceneAnewAndTheNewControllersTakeOver) {
    Launch();
    Frames(2);
    ASSERT_TRUE(ClickObject(GetWorld(), kPlayButton));
    Settle();
    Ref<GameController> old(GameController::Instance());
    ASSERT_TRUE(old);

    old->Reload();
    Frames(2);
    // The old controller is gone (its memory may hold the new one: compare handles, not addresses).
    EXPECT_FALSE(old);
    ASSERT_NE(GameController::Instance(), nullptr);
    EXPECT_NE(UIController::Instance(), nullptr);
    EXPECT_NE(GameController::GetLevelController(), nullptr);
    EXPECT_FALSE(GameController::IsGameplayActive());
    EXPECT_EQ(ShownPages(), "menu");
    EXPECT_TRUE(LevelController::IsLevelLoaded());
    ASSERT_TRUE(ClickObject(GetWorld(), kPlayButton));
    Settle();
    EXPECT_EQ(ShownPages(), "game");
}

// The completion page's advertisement through the desktop stand-in host: like a phone's, it takes
// the screen and the game's focus at the end of the frame that completed the level, so the save
// is written with the level counted, and the game stands still under it (the reward's count-up
// waits); the page goes on once it is over.
TEST_F(GameSceneTest, TheCompletionAdvertisementStopsTheGameAndWritesTheSave) {
    DesktopHostSettings settings;
    settings.advertisementSeconds = 1.0f;
    nextHost = std::make_unique<DesktopHostBridge>(settings);
    Launch();
    Frames(2);
    ASSERT_TRUE(ClickObject(GetWorld(), kPlayButton));
    Settle();
    const auto saveFile = engine->GetDataFolder().File("save");
    SaveController::WaitForPendingWrite();
    std::filesystem::remove(saveFile);
    CurrencyController::Add(CurrencyType::Money, 1);  // something for the save to write

    GameController::OnLevelComplete();
    Frames(1);
    EXPECT_FALSE(engine->HasFocus());
    SaveController::WaitForPendingWrite();
    EXPECT_TRUE(std::filesystem::exists(saveFile)) << "written at the focus loss";

    Text* amount = GetWorld().FindObject("Game UI/Complete/Safe Area/Reward/Amount")->GetComponent<Text>();
    ASSERT_NE(amount, nullptr);
    const std::string under = amount->GetText();
    const double time = GetWorld().GetTime().UnscaledTime();
    Frames(50);  // under the advertisement
    EXPECT_EQ(amount->GetText(), under);
    EXPECT_EQ(GetWorld().GetTime().UnscaledTime(), time);
    Frames(60);  // past it: the page counts the reward up
    EXPECT_TRUE(engine->HasFocus());
    EXPECT_EQ(amount->GetText(), "+" + std::to_string(LevelController::GetLevelData()->GetRewardAmount()));
}

// Nothing of the top bar (the level label and the progress bar under it) covers the road where
// gates and enemies come in, with both camera set-ups (the classic first level, the sideways
// third): on screens taller than 9:16 the road's far end lies below the bar; in a landscape
// window the bar stands beside the road.
TEST_F(GameSceneTest, TheTopBarCoversNoPartOfTheRoadOnTallScreensAndInALandscapeWindow) {
    constexpr float kRoadHalfWidth = 3.2f;  // the shipped road with its edge lines
    const Vec2 sizes[] = {{720, 1600}, {720, 1800}, {1080, 2340}, {1080, 2400}, {1280, 720}, {1920, 1080}, {1024, 768}};
    for (int level : {0, 2}) {
        for (Vec2 size : sizes) {
            SCOPED_TRACE(std::to_string(level) + " at " + std::to_string(size.x) + "x" + std::to_string(size.y));
            screenWidth = size.x;
            screenHeight = size.y;
            Launch();
            Frames(1);
            GameController::ChooseLevel(level);
            Frames(1);
            ASSERT_TRUE(ClickObject(GetWorld(), kPlayButton));
            Frames(30);
            const Camera* camera = CameraController::MainCamera();
            ASSERT_NE(camera, nullptr);
            // The road's middle as far ahead as the fog lets one see.
            const Vec3 eye = camera->GetTransform().GetPosition();
            const float ahead = std::sqrt(Camera::kVisibleDistance * Camera::kVisibleDistance - eye.y * eye.y);
            const float farEndY = camera->WorldToViewportPoint({0.0f, 0.0f, eye.z + ahead}).y * size.y;
            // Where an edge of the road crosses the screen row `y` (pixels), found along the road.
            auto edgeAt = [&](float x, float y) {
                float nearZ = eye.z;
                float farZ = eye.z + ahead;
                for (int i = 0; i < 40; ++i) {
                    const float z = 0.5f * (nearZ + farZ);
                    const Vec3 v = camera->WorldToViewportPoint({x, 0.0f, z});
                    (v.z > 0.0f && v.y * size.y < y ? nearZ : farZ) = z;
                }
                return camera->WorldToViewportPoint({x, 0.0f, farZ}).x * size.x;
            };
            for (const char* path : {"Game UI/Level Number", "Game UI/Game/Safe Area/Progress"}) {
                SCOPED_TRACE(path);
                const GameObject* part = GetWorld().FindObject(path);
                ASSERT_NE(part, nullptr);
                ASSERT_TRUE(part->IsActiveInHierarchy());
                const Rect bar = part->GetComponent<RectTransform>()->GetScreenRect();
                if (farEndY < bar.y - 0.01f * size.y) continue;
                // The road narrows upwards, so beside it at the bar's bottom row is beside it.
                const float left = edgeAt(-kRoadHalfWidth, bar.y);
                const float right = edgeAt(kRoadHalfWidth, bar.y);
                EXPECT_TRUE(bar.x + bar.width < left || bar.x > right)
                    << "bar " << bar.x << ".." << bar.x + bar.width << " at row " << bar.y << ", far end at row " << farEndY
                    << ", road " << left << ".." << right;
            }
            Stop();
        }
    }
    // The screen's shape outlives the engine on this thread: the next test's starts as a phone.
    Camera::SetScreenAspect(Camera::kDefaultScreenAspect);
}

}  // namespace
}  // namespace Lumora
