#include "../flow-spine/GameFlowFixture.h"

#include "game/flow/GameController.h"
#include "game/movement/MovementManager.h"
#include "game/movement/MovementMode.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/scene/Transform.h"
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

}  // namespace
}  // namespace Lumora
