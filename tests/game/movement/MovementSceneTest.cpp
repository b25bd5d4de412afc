#include "../flow-spine/GameFlowFixture.h"

#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/movement/InputHandler.h"
#include "game/movement/MovementManager.h"
#include "game/movement/MovementMode.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTesting.h"

namespace Lumora {
namespace {

class MovementSceneTest : public Testing::GameFlowFixture {};

// The real Game scene: the shipped modes, the level controller's calls and the game controller's
// state of play drive the squad, with no test override of the state of play.
TEST_F(MovementSceneTest, TheSquadRunsFromItsSpawnPointOnlyOncePlayHasStarted) {
    Launch();
    Frames(2);
    ASSERT_NE(MovementManager::GetCurrentMode(), nullptr);  // the first level waits behind the menu
    EXPECT_EQ(MovementManager::GetCurrentMode()->ModeData().MovementModeTyple(), MovementModeType::Classic);
    Frames(30);
    EXPECT_EQ(MovementManager::GetCurrentMode()->Position(), Vec3());  // nothing moves in the menu

    ASSERT_TRUE(ClickObject(GetWorld(), "Game UI/Main Menu/Play Button"));
    ASSERT_TRUE(GameController::IsGameplayActive());
    Frames(59);
    // Level 0 starts at z 5; the shipped classic mode runs at 8 units a second, for 60 frames
    // (the click's own frame included).
    const float speed = MovementManager::GetCurrentMode()->ModeData().ForwardSpeed();
    EXPECT_EQ(speed, 8.0f);
    EXPECT_NEAR(MovementManager::GetCurrentMode()->Position().z, 5.0f + speed, 1e-3f);
    EXPECT_NEAR(PlayerBehavior::Instance()->GetTransform().GetPosition().z, 5.0f + speed, 1e-3f);
    EXPECT_TRUE(PlayerBehavior::Instance()->IsMovingForward());
}

// A finger on the in-game page steers the squad through the page's own drag surface.
TEST_F(MovementSceneTest, ADragOnTheGamePageSteersTheSquadWithinTheRoad) {
    Launch();
    Frames(2);
    ASSERT_TRUE(ClickObject(GetWorld(), "Game UI/Main Menu/Play Button"));
    Frames(2);
    InputHandler* handler = LevelController::GetMovementManager()->GetInputHandler();
    ASSERT_NE(handler, nullptr) << "the game page offers no drag surface";
    const float sensitivity = handler->GetDragSensitivity();
    const float edge = 0.5f * LevelController::GetMovementManager()->GetRoadWidth();
    ASSERT_GT(edge, 0.0f);

    UiSystem& ui = engine->GetUi();
    auto drag = [&](float fromX, float toX) {
        ui.PointerDown(0, {fromX, 800});
        Frames(1);
        ui.PointerMove(0, {toX, 800});
        Frames(1);
        ui.PointerUp(0, {toX, 800});
        Frames(1);
        return MovementManager::GetCurrentMode()->Position().x;
    };
    // A share of the screen small enough to stay on the road moves by that share of the sensitivity.
    const float share = 0.5f * edge / sensitivity;
    EXPECT_NEAR(drag(300, 300 + share * 1080), 0.5f * edge, 1e-4f);
    // Across the whole screen: stopped on the right edge, then a drag back counts in full.
    EXPECT_FLOAT_EQ(drag(0, 1080), edge);
    EXPECT_NEAR(drag(700, 700 - share * 1080), 0.5f * edge, 1e-4f);
}

}  // namespace
}  // namespace Lumora
