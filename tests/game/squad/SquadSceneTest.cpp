/*
 * Plays the squad in the real Game scene and checks how its parts act on each other: formation
 * slots, movement, death and revival, head counts, guns, firing and contact with what stands on
 * the road. The fixtures differ in the road they set up: one cleared of elements, the shipped
 * first level, or small levels written in the test. A test starts the play, changes state through
 * the player's calls, steps whole frames and reads the result back. Tests that launch a scene in a
 * loop call Stop at the end of each pass, so that the next one starts afresh.
 */
#include "SquadFixture.h"

#include "game/flow/GameController.h"
#include "game/records/ContentData.h"
#include "game/squad/CharacterGraphicsBehavior.h"
#include "game/squad/EnemyBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/squad/HealthBehavior.h"
#include "game/squad/HumanoidCharacterBehavior.h"
#include "game/squad/TargetDetector.h"
#include "game/movement/MovementManager.h"
#include "game/movement/MovementMode.h"
#include "game/track/GateBehavior.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/ui/UiTesting.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Lumora {
namespace {

using Testing::SquadFixture;

// An absolute tolerance, because positions are sums of floats that often land near zero, where the
// few-ULP margin of EXPECT_FLOAT_EQ is too tight.
constexpr float kNear = 1e-4f;

Vec3 WorldOf(GameObject* object) { return object->GetTransform().GetPosition(); }

// Compares the axes one by one, so that a failure names the axis that is off.
void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, kNear) << what;
    EXPECT_NEAR(a.y, b.y, kNear) << what;
    EXPECT_NEAR(a.z, b.z, kNear) << what;
}

class SquadSceneTest : public SquadFixture {};

TEST_F(SquadSceneTest, CharactersFillTheAuthoredSlotsThenFormASingleFileBehindTheLast) {
    StartSquad();
    // Read before the squad grows: the two characters beyond n make the player add slots to this
    // list.
    const std::vector<GameObject*> authored = Player().GetCharacterPositions();
    const size_t n = authored.size();
    ASSERT_GE(n, 2u);
    FillTo(n + 2);
    const std::vector<GameObject*> slots = Player().GetCharacterPositions();
    ASSERT_EQ(slots.size(), n + 2);
    // Local positions keep the squad's own run along the road out of the comparison. Both extra
    // slots are measured from the last authored one, 0.5 and then 1.0 behind it.
    const Vec3 last = slots[n - 1]->GetTransform().GetLocalPosition();
    ExpectNear(slots[n]->GetTransform().GetLocalPosition(), last + Vec3(0, 0, -0.5f), "slot n");
    ExpectNear(slots[n + 1]->GetTransform().GetLocalPosition(), last + Vec3(0, 0, -1.0f), "slot n+1");
    for (size_t i = 0; i < n + 2; ++i) EXPECT_EQ(At(i).GetFormationPosition(), slots[i]) << i;
    EXPECT_EQ(Player().GetFirstCharacter(), &At(0));
}

TEST_F(SquadSceneTest, TheSquadRunsForwardInTheClassicModeWithItsCharactersOnTheirSlots) {
    StartSquad();  // the shipped classic mode: 8 units a second
    FillTo(3);
    EXPECT_TRUE(Player().IsMovingForward());
    Frames(1);
    const float z = Player().GetTransform().GetPosition().z;
    Seconds(1.0f);
    // One frame at this speed covers 8 / 60 = 0.13 units, so the tolerance forgives a single frame
    // more or less but not two.
    EXPECT_NEAR(Player().GetTransform().GetPosition().z - z, 8.0f, 0.2f);
    EXPECT_FLOAT_EQ(Player().GetTransform().GetPosition().x, 0.0f);
    for (size_t i = 0; i < 3; ++i) {
        // In this setting the side shift belongs to the characters and not to the slots, so it is
        // added to the slot's world position.
        const Vec3 expected = WorldOf(At(i).GetFormationPosition()) + Vec3(Player().GetCurrentSideShift(), 0, 0);
        ExpectNear(At(i).GetTransform().GetPosition(), expected, "on its slot");
        // The cast holds because the squad was started as humanoid and FillTo adds default
        // humanoids.
        EXPECT_FLOAT_EQ(static_cast<HumanoidCharacterBehavior&>(At(i)).GetGraphics()->GetAnimator()->GetFloat(
                            CharacterGraphicsBehavior::MOVEMENT_SPEED_FLOAT),
                        1.0f);
    }
}

TEST_F(SquadSceneTest, TheSquadFollowsTheModesPositionInBothSidewaysSettings) {
    StartSquad();
    FillTo(3);
    Frames(2);
    struct Case {
        bool moveSideways;
        // Here shift is how far a character stands from its slot, which is not the same as the
        // side shift the player reports.
        Vec3 position, node, shift;
    } cases[] = {
        {false, Vec3(1.5f, 0, 20), Vec3(0, 0, 20), Vec3(1.5f, 0, 0)},  // the node stays on the centre line
        {true, Vec3(-2, 0, 30), Vec3(-2, 0, 30), Vec3()},             // the whole node moves
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moveSideways);
        Player().SetShouldMoveSideways(c.moveSideways);
        // The position is handed over directly and no frame runs before the checks, so the
        // movement mode gets no chance to replace it.
        Player().UpdatePosition(c.position);
        // The reported side shift is the x of the position in both settings. With sideways
        // movement on, the node already carries that x, so the characters must not add it a second
        // time.
        EXPECT_FLOAT_EQ(Player().GetCurrentSideShift(), c.position.x);
        ExpectNear(Player().GetTransform().GetPosition(), c.node, "node");
        for (size_t i = 0; i < 3; ++i) {
            ExpectNear(At(i).GetTransform().GetPosition(), WorldOf(At(i).GetFormationPosition()) + c.shift, "character");
        }
    }
}

// The offset must not change when the squad is steered. Slot 1 stands 0.7 left of slot 0, so with
// slot 0 on the centre line the offset is (0 - 0.7) / 2 = -0.35; steered to x 1 it is (1 + 0.3) /
// 2 - 1 = -0.35 again.
TEST_F(SquadSceneTest, TheAimingOffsetIsTheFormationsCentreRelativeToTheSideShift) {
    StartSquad();
    FillTo(2);  // slots 0 and 1 of the shipped formation: an off-centre pair
    Seconds(0.15f);
    const float x0 = At(0).GetTransform().GetPosition().x;
    const float x1 = At(1).GetTransform().GetPosition().x;
    // If both stood at the same x, the average would equal either one's position and the check
    // below could not tell them apart.
    ASSERT_GT(std::abs(x0 - x1), 0.1f);
    EXPECT_NEAR(Player().GetAimingPositionOffsetX(), (x0 + x1) * 0.5f - Player().GetCurrentSideShift(), kNear);
}

// The gap is closed by moving the last character into it, so indices 1 to 3 keep both their place
// in the list and their slot. Shifting everyone up by one would make the whole squad slide.
TEST_F(SquadSceneTest, ADeathInSlotZeroOfFiveMovesOnlyTheLastCharacter) {
    StartSquad();
    FillTo(5);
    // Puts the squad at the origin before positions are recorded. The same call precedes each
    // later reading, because the frames in between carry the squad down the road.
    Player().UpdatePosition(Vec3());
    std::vector<CharacterBehavior*> before = Player().GetCharacters();
    std::vector<Vec3> positions;
    for (CharacterBehavior* c : before) positions.push_back(c->GetTransform().GetPosition());
    // Taken before the kill, since the checks need the slot after its first owner has left the
    // squad.
    GameObject* slot0 = before[0]->GetFormationPosition();

    Kill(*before[0]);
    std::vector<CharacterBehavior*> after = Player().GetCharacters();
    ASSERT_EQ(after.size(), 4u);
    EXPECT_EQ(after[0], before[4]);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(before[4]->GetFormationPosition(), slot0);
    EXPECT_TRUE(before[4]->IsFormationPositionChanging());

    // The slide is still under way after 0.25 s and must be over after 0.55 s in total.
    Seconds(0.25f);  // mid-slide it stands between its two slots
    Player().UpdatePosition(Vec3());
    const Vec3 mid = before[4]->GetTransform().GetPosition();
    // Neither end of the slide may match: being off the old slot shows that it has started, being
    // off the new one that it has not jumped there.
    EXPECT_GT(std::abs(mid.z - positions[4].z), 0.01f);
    EXPECT_GT(std::abs(mid.z - WorldOf(slot0).z), 0.01f);

    Seconds(0.3f);
    Player().UpdatePosition(Vec3());
    EXPECT_FALSE(before[4]->IsFormationPositionChanging());
    ExpectNear(before[4]->GetTransform().GetPosition(), WorldOf(slot0), "slid into slot 0");
    for (size_t i = 1; i < 4; ++i) ExpectNear(before[i]->GetTransform().GetPosition(), positions[i], "unmoved");
}

// With the last entry gone there is no gap to fill, so the list is simply cut short and nobody
// gets a new slot.
TEST_F(SquadSceneTest, TheDeathOfTheLastListedCharacterMovesNobodyAndADyingOneIsIgnored) {
    StartSquad();
    FillTo(3);
    std::vector<CharacterBehavior*> before = Player().GetCharacters();
    Kill(*before[2]);
    EXPECT_EQ(Player().GetCharacters(), std::vector<CharacterBehavior*>(before.begin(), before.begin() + 2));
    EXPECT_FALSE(before[0]->IsFormationPositionChanging());
    EXPECT_FALSE(before[1]->IsFormationPositionChanging());

    // The humanoid lies dying for 3 s; hit again, it is not counted twice and clears once.
    Ref<CharacterBehavior> dying(before[2]);
    Kill(*before[2]);
    EXPECT_EQ(Player().GetCharactersCount(), 2u);
    // The two waits add up to 2.9 s and 3.1 s, one on each side of the dying time. The reference
    // turns false once the character is destroyed.
    Seconds(2.9f);
    EXPECT_TRUE(dying);
    Seconds(0.2f);
    EXPECT_FALSE(dying);
}

// The same loss counts as a failure in the first stage and as a finished level in the second,
// where the level number goes up by one.
TEST_F(SquadSceneTest, LosingTheLastCharacterFailsStageOneAndCompletesStageTwo) {
    struct Case {
        int stage;
        int levelNumberChange;
    } cases[] = {{1, 0}, {2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stage);
        StartSquad();
        if (c.stage == 2) LevelController::ReachedSecondStage();
        // Read after the stage change and before the kill, so that the difference below comes from
        // the death alone.
        const int levelNumber = GameController::LevelNumber();
        ASSERT_TRUE(GameController::IsGameplayActive());
        Kill(At(0));
        EXPECT_FALSE(GameController::IsGameplayActive());
        EXPECT_EQ(GameController::LevelNumber(), levelNumber + c.levelNumberChange);
        Stop();
    }
}

TEST_F(SquadSceneTest, ReviveMakesTheSquadImmortalForTheAuthoredTimeButNotLaterJoiners) {
    // The invulnerability time is set in the game data given at launch, so the waits below can be
    // measured against a known 2 s.
    StartSquad(R"({ "invulnerabilityAfterRevive": { "enabled": true, "value": 2.0 } })");
    Kill(At(0));
    ASSERT_FALSE(GameController::IsGameplayActive());
    // The revive comes after gameplay has ended with the squad empty, and it brings back one
    // character.
    GameController::OnRevive();
    ASSERT_EQ(Player().GetCharactersCount(), 1u);
    CharacterBehavior& revived = At(0);
    EXPECT_TRUE(revived.IsImmortal());
    // Five times the full health, so any damage let through would show.
    revived.TakeDamage(50, Vec3());
    EXPECT_FLOAT_EQ(revived.GetCurrentHealth(), 10);

    // Halfway through the 2 s, so that the joiner arrives while the first character is still
    // protected.
    Seconds(1.0f);
    FillTo(2);
    EXPECT_FALSE(At(1).IsImmortal()) << "joined during the invulnerability";
    // A health gate is not damage: it still hurts an immortal character.
    revived.AddHealth(StatModifier(OperationType::Minus, 3));
    EXPECT_FLOAT_EQ(revived.GetCurrentHealth(), 7);

    // 1.0 + 1.05 = 2.05 s since the revive, just past the authored time.
    Seconds(1.05f);
    EXPECT_FALSE(revived.IsImmortal());
    revived.TakeDamage(2, Vec3());
    // The 3 lost to the health change still count: 10 - 3 - 2 = 5.
    EXPECT_FLOAT_EQ(revived.GetCurrentHealth(), 5);
}

// The pass goes through the list from the front. Index 0 falls from 3 and the last character moves
// into its place; indices 1 and 2 then go from 10 to 6, and the shortened list ends there. A pass
// from the back would have reached before[3] first and left it at 5.
TEST_F(SquadSceneTest, AHealthGateThatKillsSkipsTheCharacterMovedIntoTheDeadOnesPlace) {
    StartSquad();
    FillTo(4);
    std::vector<CharacterBehavior*> before = Player().GetCharacters();
    // Unequal health lets the checks tell who was moved and who was hit.
    before[0]->TakeDamage(7, Vec3());  // 3 left: the gate below kills it
    before[3]->TakeDamage(1, Vec3());  // 9 left
    Player().AddHealth(StatModifier(OperationType::Minus, 4));
    std::vector<CharacterBehavior*> after = Player().GetCharacters();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0], before[3]);
    EXPECT_FLOAT_EQ(before[3]->GetCurrentHealth(), 9) << "moved into index 0 after the pass had left it";
    EXPECT_FLOAT_EQ(before[1]->GetCurrentHealth(), 6);
    EXPECT_FLOAT_EQ(before[2]->GetCurrentHealth(), 6);
}

TEST_F(SquadSceneTest, TheCharacterCountBoosterRoundsHalvesToEvenAndStaysWithinTheSlots) {
    StartSquad();
    const size_t slots = Player().GetCharacterPositions().size();
    struct Case {
        size_t start;
        OperationType op;
        float value;
        size_t result;
    } cases[] = {
        {1, OperationType::Plus, 2, 3},
        {5, OperationType::Divide, 2, 2},      // 2.5 -> 2
        {1, OperationType::Plus, 2.5f, 4},     // 3.5 -> 4
        {3, OperationType::Minus, 10, 1},      // never below one
        {2, OperationType::Multiply, 100, slots},  // never more than the slots
        {2, OperationType::Multiply, 1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << BoosterHelper::GetSymbol(c.op) << " " << c.value);
        // Each case starts from a fresh squad, so neither characters nor order carry over from the
        // case before.
        Player().Clear();
        Player().StartLevel(CharacterType::Humanoid);
        FillTo(c.start);
        std::vector<CharacterBehavior*> before = Player().GetCharacters();
        Player().AddCharactersBooster(c.op, c.value);
        std::vector<CharacterBehavior*> after = Player().GetCharacters();
        ASSERT_EQ(after.size(), c.result);
        // Shrinking takes the last ones; growing keeps everyone where they were.
        for (size_t i = 0; i < std::min(c.start, c.result); ++i) EXPECT_EQ(after[i], before[i]) << i;
    }
    // Characters removed by a booster or a clear are not a lost squad, so the level is still being
    // played after all cases.
    EXPECT_TRUE(GameController::IsGameplayActive());
}

TEST_F(SquadSceneTest, AClearEndsTheLevelsEffectsAndTellsItsListeners) {
    StartSquad();
    FillTo(3);
    Player().RegisterDamageModifier(StatModifier::Multiply(2));
    int cleared = 0;
    // The listener writes to a local variable, so it has to be unsubscribed before the test
    // returns.
    const auto id = PlayerBehavior::SubscribeToOnCleared([&cleared] { ++cleared; });
    Ref<CharacterBehavior> first(&At(0));
    Player().Clear();
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(Player().GetCharactersCount(), 0u);
    EXPECT_FALSE(first) << "cleared characters are destroyed";
    EXPECT_TRUE(Player().GetDamageModifiers().empty());
    EXPECT_FALSE(Player().IsShooting());
    EXPECT_EQ(Player().GetCharacterPositions().size(), 6u) << "slots stay";
    PlayerBehavior::UnsubscribeFromOnCleared(id);
    // A clear of an already empty squad is allowed, and the unchanged count shows that the
    // listener is gone.
    Player().Clear();
    EXPECT_EQ(cleared, 1);
}

// The squad's gun applies to those present and to later joiners until a clear resets it. The
// sniper keeps its own rifle throughout.
TEST_F(SquadSceneTest, ChangingTheGunSkipsGunLockedCharacters) {
    StartSquad();
    Player().AddCharacter(Skins().GetCharacter("humanoid_sniper"));
    Player().ChangeGun("shotgun");
    EXPECT_EQ(Player().GetGunId(), "shotgun");
    EXPECT_EQ(At(0).GetGunBehavior()->GetData()->GetId(), "shotgun");
    EXPECT_EQ(At(1).GetGunBehavior()->GetData()->GetId(), "rifle");
    // Base damage 2 times the shotgun's multiplier 0.7 gives 1.4. The value is read straight after
    // the change, with no frame in between.
    EXPECT_FLOAT_EQ(At(0).GetDamage(), 2 * 0.7f) << "recalculated with the new gun";
    FillTo(3);
    EXPECT_EQ(At(2).GetGunBehavior()->GetData()->GetId(), "shotgun") << "a joiner takes the squad's gun";
    Player().Clear();
    EXPECT_EQ(Player().GetGunId(), "pistol") << "a level clear goes back to the default gun";
}

// The frame counts stop two frames before and two frames after each due shot, so rounding in the
// timer cannot tip the result.
TEST_F(SquadSceneTest, CharactersFireOneFrameAfterTheStartAndThenEveryOneOverRateSeconds) {
    StartSquad();  // fire rate 2
    Animator& animator = *static_cast<HumanoidCharacterBehavior&>(At(0)).GetGraphics()->GetAnimator();
    // Shots are counted through the figure's impact trigger. The count is cumulative, so the
    // checks go 1, 2, 3, 4.
    auto shots = [&] { return animator.TriggerCount(CharacterGraphicsBehavior::IMPACT_TRIGGER); };
    Player().StartShooting();
    EXPECT_TRUE(animator.GetBool(CharacterGraphicsBehavior::SHOOTING_BOOL)) << "the figure holds its aim";
    EXPECT_EQ(shots(), 0);
    Frames(1);
    EXPECT_EQ(shots(), 1);
    // The first shot fell on frame 1 and the next is due on frame 31; this stops at frame 29 and
    // the step after it at frame 33.
    Frames(28);  // the next shot is due 0.5 s (30 frames) after the first
    EXPECT_EQ(shots(), 1);
    Frames(4);
    EXPECT_EQ(shots(), 2);

    // A new rate restarts the rhythm: the next shot one frame later, then every 0.25 s.
    Frames(3);
    Player().RegisterFireRateModifier(StatModifier::Multiply(2));
    // Under the old rhythm the next shot would come on frame 61, so one on frame 37 proves the
    // restart. At rate 2 x 2 = 4 the following one is due 15 frames later, on frame 52, between
    // the stops at 50 and 54.
    Frames(1);
    EXPECT_EQ(shots(), 3);
    Frames(13);
    EXPECT_EQ(shots(), 3);
    Frames(4);
    EXPECT_EQ(shots(), 4);

    FillTo(2);  // joins a firing squad and fires too
    Animator& second = *static_cast<HumanoidCharacterBehavior&>(At(1)).GetGraphics()->GetAnimator();
    Frames(1);
    EXPECT_EQ(second.TriggerCount(CharacterGraphicsBehavior::IMPACT_TRIGGER), 1);
    Player().StopShooting();
    EXPECT_FALSE(animator.GetBool(CharacterGraphicsBehavior::SHOOTING_BOOL));
    // Taken after the stop, because the frames since the last check may have added a shot. The
    // second that follows would hold about four shots at this rate.
    const int stopped = shots();
    Seconds(1.0f);
    EXPECT_EQ(shots(), stopped);
}

TEST_F(SquadSceneTest, TheDetectorStartsAndStopsTheSquadsFire) {
    StartSquad();
    ASSERT_NE(Player().GetTargetDetector(), nullptr);
    ObstacleBehavior* target = Skins().GetObstacle("obstacle_crate");  // any shootable thing
    ASSERT_NE(target, nullptr);
    // Six units ahead is well inside the bullet range of 12 set by the fixture. The squad runs
    // under half a unit in the three frames, so the distance hardly changes.
    const Vec3 ahead = Player().GetTargetDetector()->GetTransform().GetPosition() + Vec3(0, 1, 6);
    target->GetTransform().SetPosition(ahead);
    Frames(3);
    EXPECT_TRUE(Player().IsShooting());
    EXPECT_TRUE(At(0).IsShooting());
    // The same object is moved away instead of being destroyed, so distance alone must end the
    // fire.
    target->GetTransform().SetPosition(ahead + Vec3(0, 0, 100));
    Frames(3);
    EXPECT_FALSE(Player().IsShooting());
    EXPECT_FALSE(At(0).IsShooting());
    Player().Clear();
    EXPECT_FALSE(Player().GetTargetDetector()->GetGameObject().IsActiveSelf()) << "inactive between levels";
}

// Running into what stands on the road, on the shipped level 1: its crate (5 health) and its
// enemy soldier, each brought to the first character with the detector switched off so that
// no bullet takes part.
class ContactTest : public SquadFixture {
protected:
    // The health override goes in before the level starts, so the squad begins with 10. Unlike
    // StartSquad, this keeps the level's elements, which the tests then look up.
    void StartLevelOne() {
        Launch();
        Frames(1);
        Player().GetPlayerStats().SetHealthOverride({true, 10.0f});
        GameController::StartLevel();
        Frames(1);
        Player().GetTargetDetector()->GetGameObject().SetActive(false);
    }
    // Picks an element of the shipped level by its exact health, as the numbers are whole and
    // unchanged so far. It returns the first match or null, so callers assert on the result before
    // using it.
    template <class T>
    T* Find(float health) {
        for (GameObject* root : GetWorld().GetRoots()) {
            std::vector<T*> found;
            root->GetComponentsInChildren<T>(found);
            for (T* t : found) {
                if (HealthOf(*t) == health) return t;
            }
        }
        return nullptr;
    }
    // The two overloads let Find read either type, since an obstacle gives its health itself and
    // an enemy keeps it in a separate component.
    static float HealthOf(ObstacleBehavior& obstacle) { return obstacle.GetHealth(); }
    static float HealthOf(EnemyBehavior& enemy) { return enemy.GetGameObject().GetComponent<HealthBehavior>()->GetCurrentHealth(); }
    // The body on the character and one physics step or two for the contact.
    void BringTo(Component& body, CharacterBehavior& character) {
        body.GetTransform().SetPosition(character.GetTransform().GetPosition());
        Frames(3);
    }
};

// Each side loses the health the other had before the contact. With 10 against 5, the character
// ends at 5 and the crate is broken; with 3 against 5, the crate keeps 2.
TEST_F(ContactTest, ObstaclesTradeHealthWithTheCharacterThatRunsIntoThem) {
    struct Case {
        float characterHealth;
        float characterAfter;
        bool characterDies;
        float obstacleAfter;  // 0: destroyed by the character
    } cases[] = {
        {10, 5, false, 0},  // the crate had less: the character breaks it and keeps the difference
        {3, 0, true, 2},    // the crate had more: the character dies and the crate loses 3
        {5, 0, true, 0},    // equal: the crate takes 5 and breaks, the character dies too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.characterHealth);
        StartLevelOne();
        Ref<CharacterBehavior> character(&At(0));
        // Brings the character from 10 down to the case's health; the first case takes 0 and
        // changes nothing.
        character->TakeDamage(10 - c.characterHealth, Vec3());
        ObstacleBehavior* crate = Find<ObstacleBehavior>(5);
        ASSERT_NE(crate, nullptr);
        BringTo(*crate, *character);
        // A broken crate may hold less than zero, which counts as 0 here.
        EXPECT_FLOAT_EQ(std::max(crate->GetHealth(), 0.0f), c.obstacleAfter);
        EXPECT_EQ(Player().GetCharactersCount(), c.characterDies ? 0u : 1u);
        // Health is checked for a survivor only; a dead character is covered by the squad's count.
        if (!c.characterDies) {
            EXPECT_FLOAT_EQ(character->GetCurrentHealth(), c.characterAfter);
        }
        Stop();
    }
}

// The enemy hits back with the 5 it had before the contact, not with what is left after taking 8.
// So the character goes from 8 to 3, although the enemy is already beaten.
TEST_F(ContactTest, AnEnemyTakesTheCharactersHealthAndThenHitsBackWithItsOwn) {
    StartLevelOne();
    EnemyBehavior* enemy = Find<EnemyBehavior>(10);
    ASSERT_NE(enemy, nullptr);
    enemy->GetHit(5, Vec3(), 1);  // 5 left
    CharacterBehavior& character = At(0);
    character.TakeDamage(2, Vec3());  // 8 left
    BringTo(*enemy, character);
    EXPECT_FLOAT_EQ(character.GetCurrentHealth(), 3);
    EXPECT_TRUE(HealthOf(*enemy) <= 0.0f) << "dealt 8 to an enemy with 5";
}

// Immortality works in one direction: the character's 10 goes to the barrel in full, while the
// barrel's 8 takes nothing from the character.
TEST_F(ContactTest, AnImmortalCharacterStillDealsItsHealth) {
    StartLevelOne();
    CharacterBehavior& character = At(0);
    character.MakeImmortal();
    ObstacleBehavior* barrel = Find<ObstacleBehavior>(8);
    ASSERT_NE(barrel, nullptr);
    BringTo(*barrel, character);
    EXPECT_FLOAT_EQ(character.GetCurrentHealth(), 10);
    EXPECT_LE(barrel->GetHealth(), 0.0f) << "8 is less than 10: broken";
}

// Members that die on small authored levels: a body lies on the road for its dying time, but
// takes nothing for the squad and counts for nothing.
class FallenMemberTest : public SquadFixture {
protected:
    // A Health -100 gate: whoever takes it for the squad kills every member.
    static nlohmann::json DeadlyGate(float x, float z) {
        return {{"id", "gate_numerical"}, {"position", {x, 0, z}}, {"gateType", "Health"},
                {"operationType", "Minus"}, {"numericalValue", 100}};
    }
    // Inactive gates are passed over, so after a retry this finds the gate that is in play.
    GateBehavior* TheGate() {
        for (GameObject* root : GetWorld().GetRoots()) {
            auto* gate = root->GetComponent<GateBehavior>();
            if (gate && root->IsActiveInHierarchy()) return gate;
        }
        return nullptr;
    }
    // Changes x only and keeps the rest of the mode's position, so steering does not disturb the
    // run. A failed assertion here leaves this helper, not the calling test.
    void SetSidePosition(float x) {
        MovementMode* mode = MovementManager::GetCurrentMode();
        ASSERT_NE(mode, nullptr);
        Vec3 position = mode->Position();
        position.x = x;
        mode->SetPosition(position);
    }
    // Waits up to 600 frames, 10 s, for the button to take clicks, since menus ignore presses
    // while they animate. The click is tried in any case and its result returned.
    bool Press(const char* path) {
        for (int i = 0; i < 10 * 60 && !CanClickObject(GetWorld(), path); ++i) Frames(1);
        return ClickObject(GetWorld(), path);
    }
};

// Sideways: the squad stands, the gate comes towards it. The member on the right falls; the
// survivor is steered to the left lane, clear of the gate that then passes over the body.
TEST_F(FallenMemberTest, ABodyLeftOnTheOldLineDoesNotTakeTheGateTheSurvivorAvoided) {
    nlohmann::json level = EmptyLevel();
    level["movementMode"] = "Sideways";
    level["cameraDataId"] = "sideways_camera";
    level["gatesData"] = nlohmann::json::array({DeadlyGate(1.5f, 14.0f)});  // a one-element brace list is a copy for Clang
    LaunchLevel(level);
    Frames(2);
    GameController::StartLevel();
    FillTo(2);
    SetSidePosition(1.0f);  // slot 1 stands 0.7 to the left: the body will lie at x 0.3, in the gate's span
    Frames(2);
    // Index 1 is the last in the list, so its death moves nobody and the survivor stays at index
    // 0.
    Ref<CharacterBehavior> body(&At(1));
    Kill(*body);
    ASSERT_TRUE(body);
    // The body is already out of the squad, with no player attached, while its object still
    // exists.
    EXPECT_TRUE(body->HasDied());
    EXPECT_EQ(body->GetPlayer(), nullptr);
    SetSidePosition(-1.5f);
    GateBehavior* gate = TheGate();
    ASSERT_NE(gate, nullptr);
    const float startZ = gate->GetTransform().GetPosition().z;
    // Two seconds also stay below the 3 s a humanoid lies dying; a longer wait would remove the
    // body and leave nothing to test.
    Seconds(2.0f);  // 16 units at the mode's 8 a second: well past the body, which is still there
    ASSERT_TRUE(body);
    EXPECT_LT(gate->GetTransform().GetPosition().z, body->GetTransform().GetPosition().z - 1.0f) << "from " << startZ;
    // A gate that can still be picked up was taken by neither the body nor the survivor.
    EXPECT_TRUE(gate->CanBePickedUp());
    ASSERT_EQ(Player().GetCharactersCount(), 1u);
    EXPECT_GT(At(0).GetCurrentHealth(), 0.0f);
    EXPECT_TRUE(GameController::IsGameplayActive());
    EXPECT_EQ(ShownPages(), "game");
}

// The squad runs into a Health -100 gate and dies inside it. Retried at once, the level is built
// again with the same gate where the body still lay: the new squad at its spawn point lives.
TEST_F(FallenMemberTest, AQuickRetryIsNotKilledByTheLastSquadsBody) {
    nlohmann::json level = EmptyLevel();
    level["gatesData"] = nlohmann::json::array({DeadlyGate(0.0f, 12.0f)});
    LaunchLevel(level);
    Frames(2);
    ASSERT_TRUE(Press("Game UI/Main Menu/Play Button"));
    // Gives up after 3 s, in which the classic 8 units a second cover 24, twice the way to the
    // gate at 12.
    for (int i = 0; i < 3 * 60 && GameController::IsGameplayActive(); ++i) Frames(1);
    ASSERT_FALSE(GameController::IsGameplayActive()) << "the squad should have died in the gate";
    ASSERT_EQ(Player().GetCharactersCount(), 0u);

    ASSERT_TRUE(Press("Game UI/Game Over/No Thanks"));
    ASSERT_TRUE(Press("Game UI/Main Menu/Play Button"));
    // 15 frames are 0.25 s, about 2 units at that speed, so the new squad cannot have reached the
    // gate by itself.
    Frames(15);  // the new squad stands a short run from the gate
    EXPECT_TRUE(GameController::IsGameplayActive());
    EXPECT_EQ(Player().GetCharactersCount(), 1u);
    GateBehavior* gate = TheGate();
    ASSERT_NE(gate, nullptr);
    EXPECT_TRUE(gate->CanBePickedUp());
}

// Small authored levels of one element straight ahead of a squad that is not steered: its shots
// must break the element before the squad reaches it.
class ShotsAheadTest : public SquadFixture {
protected:
    // Looks at components on the root objects themselves, not on their children, and takes the
    // first active one.
    template <class T>
    T* First() {
        for (GameObject* root : GetWorld().GetRoots()) {
            if (T* found = root->GetComponent<T>(); found && root->IsActiveInHierarchy()) return found;
        }
        return nullptr;
    }
    // Presses play and runs until the squad has come within `distance` of z, or 6 s.
    void RunTo(float z, float distance) {
        ASSERT_TRUE(ClickObject(GetWorld(), "Game UI/Main Menu/Play Button"));
        // The limit of 6 s allows about 48 units at 8 a second, against the 27 these tests need.
        for (int i = 0; i < 6 * 60 && Player().GetTransform().GetPosition().z < z - distance; ++i) Frames(1);
    }
};

TEST_F(ShotsAheadTest, EveryKindOfSquadShootsDownTheObstaclesAhead) {
    struct Case {
        const char* characterType;
        const char* obstacle;
    } cases[] = {
        {"Humanoid", "obstacle_crate"},  // soldiers
        {"Humanoid", "obstacle_barrel"},
        {"Generic", "obstacle_crate"},   // robots
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.characterType) + " at " + c.obstacle);
        nlohmann::json level = EmptyLevel();
        level["characterType"] = c.characterType;
        level["obstaclesData"] = {{{"id", c.obstacle}, {"position", {0, 0, 28}}, {"health", 3}, {"dropType", "None"}}};
        LaunchLevel(level);
        Frames(2);
        ObstacleBehavior* obstacle = First<ObstacleBehavior>();
        ASSERT_NE(obstacle, nullptr);
        Ref<ObstacleBehavior> watched(obstacle);
        // Set only if this very obstacle reports that a shot broke it, so one smashed by running
        // into it does not pass.
        bool brokenByShot = false;
        const auto listener = ObstacleBehavior::OnObstacleDestroyed().AddListener(
            [&](IObstacle& broken) { brokenByShot = &broken == obstacle && obstacle->WasBrokenByShot(); });
        RunTo(28.0f, 1.0f);
        // The listener holds references to locals of this pass and must be gone before they are.
        ObstacleBehavior::OnObstacleDestroyed().RemoveListener(listener);
        EXPECT_TRUE(brokenByShot) << "health left " << obstacle->GetHealth();
        ASSERT_EQ(Player().GetCharactersCount(), 1u);
        // Contact costs a character the obstacle's health, so a full bar confirms that nothing was
        // touched.
        EXPECT_EQ(At(0).GetCurrentHealth(), At(0).GetHealth()->GetMaxHealth()) << "the squad never ran into it";
        Stop();
    }
}

TEST_F(ShotsAheadTest, TheSquadShootsDownAnEnemyAhead) {
    nlohmann::json level = EmptyLevel();
    // The enemy is given no gun and no drop, so full health at the end speaks for the squad's own
    // shooting.
    level["enemiesData"] = {{{"id", "enemy_soldier"}, {"position", {0, 0, 28}}, {"health", 3}, {"gunId", "none"},
                             {"dropType", "None"}}};
    LaunchLevel(level);
    Frames(2);
    EnemyBehavior* enemy = First<EnemyBehavior>();
    ASSERT_NE(enemy, nullptr);
    RunTo(28.0f, 1.0f);
    EXPECT_LE(enemy->GetHealth()->GetCurrentHealth(), 0.0f);
    ASSERT_EQ(Player().GetCharactersCount(), 1u);
    EXPECT_EQ(At(0).GetCurrentHealth(), At(0).GetHealth()->GetMaxHealth());
}

}  // namespace
}  // namespace Lumora
