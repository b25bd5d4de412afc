/*
 * Puts squad members through hits, shots, death, pose changes and running, then reads the outcome
 * back from their animators, materials and local positions. Humanoids are checked through their
 * graphics behavior, while the gun character is checked on the animator it owns. Each test calls
 * StartSquad before it takes members by index, and advances time with Seconds or Frames wherever
 * an effect needs time to play. The time steps are chosen so that a restarted effect would still
 * be running at the check.
 */
#include "SquadFixture.h"

#include "game/squad/CharacterAnimationController.h"
#include "game/squad/CharacterGraphicsBehavior.h"
#include "game/squad/GunCharacterBehavior.h"
#include "game/squad/HumanoidCharacterBehavior.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

using Graphics = CharacterGraphicsBehavior;

class CharacterGraphicsTest : public Testing::SquadFixture {
protected:
    // The cast is unchecked, so this is for humanoid members only; the robot has to be reached as
    // a GunCharacterBehavior.
    static Graphics& GraphicsOf(CharacterBehavior& character) {
        return *static_cast<HumanoidCharacterBehavior&>(character).GetGraphics();
    }
    static Color Emission(Graphics& graphics) {
        return graphics.GetRenderer()->GetMaterial().GetColor(Graphics::EMISSION_COLOR);
    }
};

TEST_F(CharacterGraphicsTest, ARedFlashIsNotRestartedByASecondHitAndEndsCleared) {
    StartSquad();
    Graphics& graphics = GraphicsOf(At(0));
    graphics.DoRedOverlayColor();
    Seconds(0.1f);
    EXPECT_TRUE(graphics.IsFlashing());
    graphics.DoRedOverlayColor();  // inside the running flash: ignored, not restarted
    // Now 0.17 s after the first hit but only 0.07 s after the second. The flash was still on at
    // 0.1 s, so one restarted by the second hit could not be over yet.
    Seconds(0.07f);
    EXPECT_FALSE(graphics.IsFlashing()) << "a restarted flash would still run";
    EXPECT_EQ(Emission(graphics), Color(0, 0, 0, 0));
    graphics.DoRedOverlayColor();
    EXPECT_TRUE(graphics.IsFlashing()) << "a hit after the flash flashes again";
}

TEST_F(CharacterGraphicsTest, RecoilsDoNotStackAndTheFigureEndsAtRest) {
    StartSquad();
    Graphics& graphics = GraphicsOf(At(0));
    Transform& figure = graphics.GetTransform();
    // Taken before the first shot. If a second recoil took the displaced position as its starting
    // point, the figure would end behind this one.
    const Vec3 rest = figure.GetLocalPosition();
    graphics.DoShootingImpact(0.2f, 0.2f, AnimationCurve());
    Seconds(0.1f);
    EXPECT_LT(figure.GetLocalPosition().z, rest.z);
    graphics.DoShootingImpact(0.2f, 0.2f, AnimationCurve());  // a shot inside the recoil
    // 0.22 s after the first shot, past its 0.2 s recoil, but only 0.12 s after the second, which
    // would still be moving the figure had it started a recoil of its own.
    Seconds(0.12f);
    EXPECT_FALSE(graphics.IsRecoiling());
    EXPECT_EQ(figure.GetLocalPosition(), rest);
}

TEST_F(CharacterGraphicsTest, DyingDropsTheUpperLayersAndInitRestoresThem) {
    StartSquad();
    Graphics& graphics = GraphicsOf(At(0));
    Animator& animator = *graphics.GetAnimator();
    ASSERT_EQ(animator.GetLayerCount(), 2);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1.0f) << "Init blends the aiming layer in";
    // Capturing starts before the call so that the line logged while dying is caught.
    LogCapture capture;
    graphics.PlayDyingAnimation();
    EXPECT_TRUE(capture.Contains("-----------"));
    EXPECT_EQ(animator.TriggerCount(Graphics::DYING_TRIGGER), 1);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 0.0f);
    graphics.Init();
    EXPECT_FLOAT_EQ(animator.GetLayerWeight(1), 1.0f);

    graphics.DoDeathOverlayColor();
    const Material& material = graphics.GetRenderer()->GetMaterial();
    EXPECT_EQ(material.GetColor("_RampMax"), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(material.GetColor("_RampMin"), Color(0.5f, 0.5f, 0.5f, 1));
    // The rim is switched off in two places, the float and the shader keyword, and both are
    // checked because one can change without the other.
    EXPECT_FLOAT_EQ(material.GetFloat("_RimOn", 1.0f), 0.0f);
    EXPECT_FALSE(material.IsKeywordEnabled("RIM_ON"));
}

TEST_F(CharacterGraphicsTest, TheGunsPoseOrTheDefaultFillsThePoseSlotAndRunningFollowsTheSquad) {
    StartSquad();
    Graphics& graphics = GraphicsOf(At(0));
    Animator& animator = *graphics.GetAnimator();
    EXPECT_EQ(animator.GetClip(Graphics::POSE_CLIP_SLOT), "Pose Pistol");
    graphics.SetShootingPose("");  // a gun without a pose clip
    EXPECT_EQ(animator.GetClip(Graphics::POSE_CLIP_SLOT), "Pose Default");

    Player().SetIsMovingForward(true);
    EXPECT_FLOAT_EQ(animator.GetFloat(Graphics::MOVEMENT_SPEED_FLOAT), 1.0f);
    // This member is added after the squad began to move, so it has to take the speed from the
    // squad's current state; no later change of movement would tell it.
    FillTo(2);  // joins running
    EXPECT_FLOAT_EQ(GraphicsOf(At(1)).GetAnimator()->GetFloat(Graphics::MOVEMENT_SPEED_FLOAT), 1.0f);
    Player().SetIsMovingForward(false);
    EXPECT_FLOAT_EQ(animator.GetFloat(Graphics::MOVEMENT_SPEED_FLOAT), 0.0f);
}

// Each kind's feedback for its own shot and for a hit it survives.
TEST_F(CharacterGraphicsTest, ShootingAndHitFeedbackFollowTheImpactType) {
    StartSquad();
    Player().AddCharacter(Skins().GetCharacter("humanoid_sniper"));  // Shift
    Player().AddCharacter(Skins().GetCharacter("generic_robot"));    // a gun character
    Graphics& soldier = GraphicsOf(At(0));                            // Both
    Graphics& sniper = GraphicsOf(At(1));
    Animator& robot = *static_cast<GunCharacterBehavior&>(At(2)).GetAnimator();

    // One shot each, three responses: Both recoils and fires the trigger, Shift only recoils, and
    // the gun character only fires its trigger.
    for (size_t i = 0; i < 3; ++i) At(i).PlayShootingAnimation();
    EXPECT_TRUE(soldier.IsRecoiling());
    EXPECT_EQ(soldier.GetAnimator()->TriggerCount(Graphics::IMPACT_TRIGGER), 1);
    EXPECT_TRUE(sniper.IsRecoiling());
    EXPECT_EQ(sniper.GetAnimator()->TriggerCount(Graphics::IMPACT_TRIGGER), 0);
    EXPECT_EQ(robot.TriggerCount(GunCharacterBehavior::IMPACT_TRIGGER), 1);

    // The robot answers a hit with the same trigger as a shot, so its count goes from 1 to 2,
    // while the sniper flashes.
    At(1).TakeDamage(1, Vec3());
    At(2).TakeDamage(1, Vec3());
    EXPECT_TRUE(sniper.IsFlashing());
    EXPECT_EQ(robot.TriggerCount(GunCharacterBehavior::IMPACT_TRIGGER), 2);
}

// The robot has no graphics component: its own animator carries the parameters its figure's
// poses read, the same a humanoid's do, and it lies fallen a moment before it goes.
TEST_F(CharacterGraphicsTest, TheRobotRunsAimsAndFallsOnItsOwnAnimator) {
    StartSquad();
    Player().AddCharacter(Skins().GetCharacter("generic_robot"));
    auto& robot = static_cast<GunCharacterBehavior&>(At(1));
    Animator& animator = *robot.GetAnimator();

    Player().SetIsMovingForward(true);
    EXPECT_FLOAT_EQ(animator.GetFloat(GunCharacterBehavior::MOVEMENT_SPEED_FLOAT), 1.0f);
    robot.StartShooting();
    EXPECT_TRUE(animator.GetBool(GunCharacterBehavior::SHOOTING_BOOL));
    robot.StopShooting();
    EXPECT_FALSE(animator.GetBool(GunCharacterBehavior::SHOOTING_BOOL));
    // The robot is left shooting and running when it is killed, so the cleared bool and the zero
    // speed checked below can only come from its death.
    robot.StartShooting();

    // This handle tells when the object is gone. The plain references to the robot and its
    // animator are valid only while it lies fallen and must not be used after the last wait.
    Ref<GameObject> object(&robot.GetGameObject());
    Kill(robot);
    EXPECT_EQ(Player().GetCharactersCount(), 1u) << "the squad forgets it at once";
    EXPECT_EQ(animator.TriggerCount(GunCharacterBehavior::DYING_TRIGGER), 1);
    EXPECT_FLOAT_EQ(animator.GetFloat(GunCharacterBehavior::MOVEMENT_SPEED_FLOAT), 0.0f);
    EXPECT_FALSE(animator.GetBool(GunCharacterBehavior::SHOOTING_BOOL));
    Seconds(GunCharacterBehavior::kFallSeconds * 0.5f);
    ASSERT_TRUE(object.Get()) << "it lies where it fell";
    EXPECT_TRUE(robot.IsFalling());
    // Together with the first half this passes the full fall time by 0.1 s, a margin for frame
    // rounding.
    Seconds(GunCharacterBehavior::kFallSeconds * 0.5f + 0.1f);
    EXPECT_FALSE(object.Get());
}

TEST_F(CharacterGraphicsTest, TheRunDirectionIsWrittenInTheSidewaysModeOnly) {
    StartSquad();  // level 1 runs in the classic mode
    Animator& classic = *GraphicsOf(At(0)).GetAnimator();
    engine->GetUi().PointerDown(0, Vec2(900, 500));
    Frames(2);
    EXPECT_FALSE(classic.GetBool(CharacterAnimationController::IS_RUNNING_RIGHT_PARAM));
    EXPECT_FLOAT_EQ(classic.GetFloat(CharacterAnimationController::MOVE_DIRECTION_PARAM), 0.0f);
    // Released before the level changes, so that the later press with pointer 0 starts afresh.
    engine->GetUi().PointerUp(0, Vec2(900, 500));

    LevelController::Instance()->LoadLevel(2);  // the sideways level
    Player().StartLevel(CharacterType::Humanoid);
    // Looked up again, because the squad has been started anew on another level.
    Animator& sideways = *GraphicsOf(At(0)).GetAnimator();
    // Already true before any press, so this parameter marks the sideways mode and not the way the
    // pointer goes.
    EXPECT_TRUE(sideways.GetBool(CharacterAnimationController::IS_RUNNING_RIGHT_PARAM));
    engine->GetUi().PointerDown(0, Vec2(900, 500));
    Frames(2);
    EXPECT_FLOAT_EQ(sideways.GetFloat(CharacterAnimationController::MOVE_DIRECTION_PARAM), 1.0f) << "held still, right of centre";
    // A pointer held still gives the direction from its place, 1 at x = 900. Once it moves, the
    // movement decides: from 900 to 850 is leftward and gives -1. Letting go returns it to 0.
    engine->GetUi().PointerMove(0, Vec2(850, 500));
    Frames(1);
    EXPECT_FLOAT_EQ(sideways.GetFloat(CharacterAnimationController::MOVE_DIRECTION_PARAM), -1.0f) << "moving left";
    engine->GetUi().PointerUp(0, Vec2(850, 500));
    Frames(1);
    EXPECT_FLOAT_EQ(sideways.GetFloat(CharacterAnimationController::MOVE_DIRECTION_PARAM), 0.0f);
}

}  // namespace
}  // namespace Lumora
