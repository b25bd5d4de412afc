/*
 * Exercises the manager between the drags, the mode, the squad and the track elements. Init
 * selects the mode's record, SetInitialPosition places the squad, and stepped frames advance the
 * mode and pass its position on, while registered movers travel toward lower z on physics steps.
 * The current mode, the registered movers, the squad and the override of the state of play are
 * reached through static calls, so each case starts from its own MovementTestWorld, whose
 * constructor switches play on again.
 */
#include "MovementTestWorld.h"

#include "game/movement/MovementMode.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace Lumora::Testing {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kPhysicsStep = 0.02f;  // frames of one physics step each

TEST(MovementManager, ClassicRunsTheSquadForwardAndSidewaysKeepsItsZ) {
    struct Case {
        MovementModeType mode;
        float speed;  // forward, world units per second
        bool running;
    } cases[] = {
        {MovementModeType::Classic, 10.0f, true},
        {MovementModeType::Sideways, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(MovementModeTypeName(c.mode));
        MovementTestWorld w;
        w.manager->Init(c.mode, 6.0f);
        w.manager->ResetMovement();
        // Must come after ResetMovement, which puts the mode back at the origin and would wipe out
        // the starting z.
        w.manager->SetInitialPosition(5.0f);
        w.Frames(30);
        float z = 5.0f;
        // Added up frame by frame, as the mode does it, so that rounding builds up alike. At 10
        // units a second, 30 frames lead from 5 to about 10.
        for (int i = 0; i < 30; ++i) z += c.speed * kFrame;
        EXPECT_FLOAT_EQ(w.manager->GetPosition().z, z);
        EXPECT_EQ(w.manager->GetPosition().x, 0.0f);
        // The squad is handed the mode's position every frame.
        EXPECT_EQ(w.player->GetTransform().GetPosition(), w.manager->GetPosition());
        EXPECT_EQ(w.player->IsMovingForward(), c.running);
    }
}

TEST(MovementManager, NothingMovesWhilePlayIsStoppedAndEverythingResumesAtItsSpeed) {
    MovementTestWorld w;
    w.manager->Init(MovementModeType::Sideways, 6.0f);
    w.manager->SetInitialPosition(5.0f);
    TestMover& gate = w.AddMover("Gate", 40.0f);
    gate.RegisterMovement();

    MovementManager::OverrideGameplayActive(false);
    // Half a second, in which a running gate would have travelled 2.5 units.
    w.Frames(25, kPhysicsStep);
    EXPECT_EQ(gate.GetTransform().GetPosition().z, 40.0f);
    // Stopping play holds the mover back without clearing its moving state, so it needs no second
    // registration to go on.
    EXPECT_TRUE(gate.IsMoving());

    MovementManager::OverrideGameplayActive(true);
    w.Frames(50, kPhysicsStep);
    // The stopped time is not made up afterwards: 50 steps of 0.02 s at 5 units a second lead from
    // 40 to 35, not to 32.5.
    EXPECT_NEAR(gate.GetTransform().GetPosition().z, 35.0f, 1e-4f);  // one second at 5 u/s

    // The same check for the squad, which advances per frame and not per physics step.
    w.manager->Init(MovementModeType::Classic, 6.0f);
    w.manager->SetInitialPosition(5.0f);
    MovementManager::OverrideGameplayActive(false);
    w.Frames(30);
    EXPECT_EQ(w.manager->GetPosition().z, 5.0f);
    MovementManager::OverrideGameplayActive(true);
    w.Frames(1);
    // Only the one frame after the restart counts: 5 + 10 / 60, with nothing added for the 30
    // stopped frames.
    EXPECT_FLOAT_EQ(w.manager->GetPosition().z, 5.0f + 10.0f * kFrame);
}

TEST(MovementManager, MoversTakeTheModesSpeedAtRegistrationAndMoveOnThePhysicsStep) {
    struct Case {
        const char* name;
        MovementModeType mode;
        // The value counts only when the flag is on: {false, 3.0} leaves the mode's 5 units a
        // second, while {true, 1.5} makes it 7.5.
        FloatToggle multiplier;
        bool moving;
        float travelled;  // in one second
    } cases[] = {
        {"sideways, no multiplier", MovementModeType::Sideways, {false, 3.0f}, true, 5.0f},
        {"sideways, multiplier on", MovementModeType::Sideways, {true, 1.5f}, true, 7.5f},
        {"classic elements stand still", MovementModeType::Classic, {true, 2.0f}, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MovementTestWorld w;
        // The mode has to exist before the mover registers, since that is when the mover takes its
        // speed.
        w.manager->Init(c.mode, 6.0f);
        TestMover& mover = w.AddMover("Mover", 30.0f, c.multiplier);
        mover.RegisterMovement();
        EXPECT_EQ(mover.IsMoving(), c.moving);
        // Physics steps, not frames: 50 steps of 0.02 s inside 25 frames of 0.04 s.
        w.Frames(25, 2.0f * kPhysicsStep);
        // The tolerance leaves room for the rounding of 50 small additions.
        EXPECT_NEAR(mover.GetTransform().GetPosition().z, 30.0f - c.travelled, 1e-4f);
    }
}

TEST(MovementManager, AMoverRegisteredTwiceIsHeldOnceWithTheSpeedOfItsFirstRegistration) {
    MovementTestWorld w;
    w.manager->Init(MovementModeType::Sideways, 6.0f);
    TestMover& mover = w.AddMover("Mover", 30.0f);
    mover.RegisterMovement();
    w.manager->Init(MovementModeType::Classic, 6.0f);  // a mode whose elements stand still
    // Taking the speed anew here would stop the mover, as classic elements stand still. The
    // unchanged 5 below shows that neither the new Init nor this call touches a mover already
    // held.
    mover.RegisterMovement();
    EXPECT_EQ(MovementManager::RegisteredCount(), 1u);
    EXPECT_TRUE(mover.IsMoving());
    EXPECT_EQ(mover.GetMoveSpeed(), 5.0f);

    mover.RemoveMover();
    mover.RemoveMover();  // absent: ignored
    EXPECT_FALSE(MovementManager::IsRegistered(mover));
}

TEST(MovementManager, StopMovingStopsEveryMoverAndTheSquadsRun) {
    MovementTestWorld w;
    w.manager->Init(MovementModeType::Classic, 6.0f);
    ASSERT_TRUE(w.player->IsMovingForward());
    // No movers at all: the squad still stops running.
    MovementManager::StopMoving();
    EXPECT_FALSE(w.player->IsMovingForward());

    w.manager->Init(MovementModeType::Sideways, 6.0f);
    std::vector<TestMover*> movers;
    for (const char* name : {"Gate", "Chest", "Finish"}) {
        movers.push_back(&w.AddMover(name, 20.0f));
        movers.back()->RegisterMovement();
    }
    MovementManager::StopMoving();
    for (TestMover* mover : movers) {
        EXPECT_FALSE(mover->IsMoving());
        // Unlike stopped play, this clears the speed itself, so switching play on again would not
        // bring the movers back.
        EXPECT_EQ(mover->GetMoveSpeed(), 0.0f);
    }
    w.Frames(10, kPhysicsStep);
    // Play is still on, so a mover that had kept its speed would be at 19 after these 10 steps of
    // 0.02 s.
    EXPECT_EQ(movers[0]->GetTransform().GetPosition().z, 20.0f);
}

TEST(MovementManager, TheSquadsRunningStateFollowsTheModeFromEitherSide) {
    MovementTestWorld w;
    w.manager->Init(MovementModeType::Classic, 6.0f);
    EXPECT_TRUE(w.player->IsMovingForward());
    w.manager->Init(MovementModeType::Sideways, 6.0f);
    EXPECT_FALSE(w.player->IsMovingForward());

    // A squad handed over after the mode exists gets the mode's state at once.
    w.manager->Init(MovementModeType::Classic, 6.0f);
    TestSquad& other = w.world.CreateObject("Other Squad").AddComponent<TestSquad>();
    // No Init follows: SetPlayer itself has to pass on the running state, or a squad that arrives
    // late would stand in its idle state while the mode runs.
    w.manager->SetPlayer(&other);
    EXPECT_TRUE(other.IsMovingForward());
}

TEST(MovementManager, AModeWithoutARecordIsReportedAndLeavesNothingMoving) {
    // Holds the classic record only, so asking for Sideways below finds nothing.
    auto onlyClassic = std::make_shared<const MovementModeDatabase>(
        std::vector<MovementModeData>{{MovementModeType::Classic, {true, 10.0f}, {false, 0.0f}}});
    MovementTestWorld w({1080.0f, 1920.0f}, onlyClassic);
    // Has to exist before Init, which is the call that writes the message.
    LogCapture capture;
    w.manager->Init(MovementModeType::Sideways, 6.0f);
    EXPECT_TRUE(capture.Contains(
        "[MovementManager]: there is no movement mode record of type Sideways; the squad and the track do not move in this level"));
    EXPECT_FALSE(w.manager->HasMode());

    // Everything that reaches for the mode copes without one.
    TestMover& mover = w.AddMover("Mover", 30.0f);
    mover.RegisterMovement();
    w.manager->ResetMovement();
    w.manager->SetInitialPosition(5.0f);
    // With a mode this would shift the squad by 300 / 1080 of the screen, about 0.28. Without one
    // the drag has nowhere to go.
    w.Drag({100, 900}, {{400, 900}});
    w.Frames(10);
    EXPECT_FALSE(mover.IsMoving());
    EXPECT_EQ(mover.GetTransform().GetPosition().z, 30.0f);
    // Without a mode the position reads as the origin, and the 5 given to SetInitialPosition is
    // not kept for later.
    EXPECT_EQ(w.manager->GetPosition(), Vec3());
}

TEST(MovementManager, ResetAndTheSpawnPositionBringTheSquadBackToTheCentreLine) {
    MovementTestWorld w;
    w.manager->Init(MovementModeType::Classic, 6.0f);
    w.Drag({540, 900}, {{756, 900}});  // a fifth of the screen: 0.2 to the right
    ASSERT_FLOAT_EQ(w.manager->GetPosition().x, 0.2f);
    w.manager->ResetMovement();
    EXPECT_EQ(w.manager->GetPosition(), Vec3());
    // Moves the squad off the centre line again, so that the next call has a side shift to clear
    // and not just a z to set.
    w.Drag({540, 900}, {{756, 900}});
    w.manager->SetInitialPosition(7.0f);
    EXPECT_EQ(w.manager->GetPosition(), Vec3(0.0f, 0.0f, 7.0f));
}

TEST(MovementManager, ADestroyedManagerLetsGoOfTheDragsTheModeAndTheMovers) {
    MovementTestWorld w;
    w.manager->Init(MovementModeType::Sideways, 6.0f);
    TestMover& mover = w.AddMover("Mover", 30.0f);
    mover.RegisterMovement();
    ASSERT_EQ(w.input->OnPointerDragged.Count(), 1u);

    // From here on w.manager points to a destroyed object, so the checks below use only static
    // calls and the input handler.
    w.world.Destroy(w.manager->GetGameObject());
    w.Frames(1);
    // The drag surface outlives the manager. A listener left on it would be called by the next
    // drag and reach a destroyed object.
    EXPECT_EQ(w.input->OnPointerDragged.Count(), 0u);
    EXPECT_EQ(MovementManager::GetCurrentMode(), nullptr);
    // The mover itself still exists. Only its registration went with the manager.
    EXPECT_EQ(MovementManager::RegisteredCount(), 0u);
    w.Drag({100, 900}, {{400, 900}});  // reaches nobody
    EXPECT_EQ(MovementManager::GetPlayer(), w.player);  // the squad stays set
}

}  // namespace
}  // namespace Lumora::Testing
