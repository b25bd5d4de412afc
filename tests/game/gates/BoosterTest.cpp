/*
 * Takes boosters through their life on real pooled objects: initialised from a JSON record, linked
 * to an obstacle, released, picked up and cleared. A test writes its records with LoadRecords,
 * takes a booster from the pool, then either lets time run until the booster meets the squad or
 * calls PickUpBooster directly. Boosters at z 500 and beyond stand far ahead of the squad, so
 * there only direct calls reach them. Results are read from the player's modifier lists, its squad
 * size and gun, and the recorded sounds.
 */
#include "GatesFixture.h"

#include "game/squad/GunBehavior.h"
#include "game/track/ExplicitBoosterBehavior.h"
#include "game/track/NumericalBoosterBehavior.h"
#include "game/track/WeaponBoosterBehavior.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace Lumora::Testing {
namespace {

class BoosterTest : public GatesFixture {};

TEST_F(BoosterTest, ReleasedBoosterFliesToTheFirstCharacterAtTwentyUnitsPerSecond) {
    const nlohmann::json at = FirstCharacterAt(10.0f);
    const LevelData& level = LoadRecords(
        nlohmann::json::array(),
        nlohmann::json::array({{{"id", "booster_numerical"}, {"position", at}, {"boosterType", "Range"},
                                {"operationType", "Plus"}, {"numericalValue", 3}}}),
        nlohmann::json::array({{{"id", "obstacle_crate"}, {"position", at}, {"health", 5}, {"boosterHeight", 0}}}));
    auto* booster = SpawnBooster<NumericalBoosterBehavior>(level.GetBoostersData()[0]);
    ObstacleBehavior* obstacle = SpawnObstacle(level.GetObstaclesData()[0]);
    ASSERT_TRUE(booster && obstacle);
    // The squad could collect the booster from here on if the link left its collider on, and the
    // release below would prove nothing.
    booster->LinkToObstacle(*obstacle);
    EXPECT_FALSE(booster->GetBoosterCollider()->IsEnabled()) << "untouchable while the obstacle stands";
    EXPECT_EQ(booster->GetGameObject().FindChild("Visuals/Value")->GetComponent<Text>()->GetText(), "+3");
    // Compared as a difference, so the test does not depend on how many range modifiers the squad
    // starts with.
    const size_t before = Player().GetRangeModifiers().size();

    // The checks right after this run without a frame in between, so the release has to happen
    // inside Destroy itself.
    obstacle->Destroy(nullptr);
    EXPECT_TRUE(booster->IsFlying());
    EXPECT_EQ(booster->GetLinkedObstacle(), nullptr);
    // 10 units at 20 units per second take 0.5 s, so the checks at 0.45 s and 0.55 s sit on either
    // side of the arrival. With 0.05 s to go about 1 unit is left, and the limit of 2 below leaves
    // some slack for the moving target.
    Seconds(0.45f);
    EXPECT_EQ(Player().GetRangeModifiers().size(), before) << "still on its way";
    const float gap = (booster->GetTransform().GetPosition() - At(0).GetTransform().GetPosition()).Length();
    EXPECT_LT(gap, 2.0f) << "homing in on the moving character";
    Seconds(0.1f);
    // An ASSERT, because the next line calls back(), which needs a non-empty list.
    ASSERT_EQ(Player().GetRangeModifiers().size(), before + 1);
    EXPECT_FLOAT_EQ(Player().GetRangeModifiers().back().GetModifier(), 3.0f);
    // The modifier arrives before the booster is put away, so the pool state is checked only after
    // a further wait.
    Seconds(0.5f);
    EXPECT_FALSE(booster->IsInited());
    EXPECT_FALSE(booster->GetGameObject().IsActiveSelf());
}

TEST_F(BoosterTest, BreakingAnObstacleReleasesOnlyTheBoosterStandingOnIt) {
    const LevelData& level = LoadRecords(
        nlohmann::json::array(),
        nlohmann::json::array({{{"id", "booster_explicit"}, {"position", {-2, 1, 500}}, {"boosterType", "GiveWeapon"},
                                {"explicitId", "rifle"}},
                               {{"id", "booster_explicit"}, {"position", {2, 1, 500}}, {"boosterType", "GiveWeapon"},
                                {"explicitId", "shotgun"}}}),
        R"([{ "id": "obstacle_crate", "position": [-2, 0, 500], "health": 5, "boosterHeight": 1.25 },
            { "id": "obstacle_crate", "position": [2, 0, 500], "health": 5, "boosterHeight": 1.25 }])"_json);
    auto* released = SpawnBooster<ExplicitBoosterBehavior>(level.GetBoostersData()[0]);
    auto* kept = SpawnBooster<ExplicitBoosterBehavior>(level.GetBoostersData()[1]);
    ObstacleBehavior* broken = SpawnObstacle(level.GetObstaclesData()[0]);
    ObstacleBehavior* standing = SpawnObstacle(level.GetObstaclesData()[1]);
    ASSERT_TRUE(released && kept && broken && standing);
    released->LinkToObstacle(*broken);
    kept->LinkToObstacle(*standing);
    // The booster's record says y 1, while the obstacle stands at y 0 with a boosterHeight of
    // 1.25. Reading 1.25 shows that linking moved the booster onto its obstacle.
    EXPECT_FLOAT_EQ(released->GetTransform().GetPosition().y, 1.25f);

    broken->Destroy(nullptr);
    // This template waits to be run into, at the obstacle's booster height.
    EXPECT_FALSE(released->IsFlying());
    EXPECT_TRUE(released->GetBoosterCollider()->IsEnabled());
    EXPECT_EQ(released->GetLinkedObstacle(), nullptr);
    EXPECT_FLOAT_EQ(released->GetTransform().GetPosition().y, 1.25f);
    // The second pair is the counter-check: a release that answered to the destruction of just any
    // obstacle would show up here.
    EXPECT_FALSE(kept->GetBoosterCollider()->IsEnabled());
    EXPECT_EQ(kept->GetLinkedObstacle(), standing);

    // Cleared with the level, a booster no longer listens to obstacles.
    kept->Clear();
    standing->Destroy(nullptr);
    // The link had switched this collider off. A booster going back to its pool in that state
    // could not be touched in its next use.
    EXPECT_TRUE(kept->GetBoosterCollider()->IsEnabled()) << "restored for reuse";
    EXPECT_FALSE(kept->GetGameObject().IsActiveSelf());
}

// Starting from 3 characters, the right result is 4. Paying out the amount of 3 would give 6, and
// counting both members' collisions would give 5.
TEST_F(BoosterTest, FreeCharacterBoosterRunIntoByTwoMembersGivesOneCharacter) {
    FillTo(3);
    const LevelData& level = LoadRecords(
        nlohmann::json::array(),
        nlohmann::json::array({{{"id", "booster_explicit"}, {"position", FirstCharacterAt(0.6f)},
                                {"boosterType", "GiveCharacter"}, {"explicitId", "humanoid_sniper"},
                                {"charactersAmount", 3}}}));
    auto* booster = SpawnBooster<ExplicitBoosterBehavior>(level.GetBoostersData()[0]);
    ASSERT_NE(booster, nullptr);
    // Kept in a local because the booster gives up its pointer on pick-up. The later checks use it
    // to show that this same character joins the squad, with its player going from null to the
    // squad's.
    CharacterBehavior* shown = booster->GetBoosterCharacter();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->GetPlayer(), nullptr);
    EXPECT_EQ(booster->GetGameObject().FindChild("Visuals/Amount")->GetComponent<Text>()->GetText(), "x3");
    EXPECT_TRUE(booster->GetBoosterCollider()->IsEnabled());
    int pickedUp = 0;
    booster->OnPickedUp().AddListener([&](IPickableGameplayElement&) { ++pickedUp; });

    Seconds(1.0f);
    EXPECT_EQ(pickedUp, 1);
    EXPECT_EQ(Player().GetCharactersCount(), 4u) << "one character, whatever the amount says";
    // Indices start at 0, so At(3) is the newcomer behind the three characters from FillTo.
    EXPECT_EQ(At(3).GetData()->GetId(), "humanoid_sniper");
    EXPECT_EQ(shown->GetPlayer(), &Player());
    EXPECT_EQ(booster->GetBoosterCharacter(), nullptr);
    EXPECT_FALSE(booster->IsInited());
}

TEST_F(BoosterTest, SoundFollowsTheOperationOfNumericalBoostersOnly) {
    const LevelData& level = LoadRecords(
        nlohmann::json::array(),
        nlohmann::json::array({
            {{"id", "booster_numerical"}, {"position", {0, 1, 500}}, {"boosterType", "FireRate"},
             {"operationType", "Minus"}, {"numericalValue", 5}},
            {{"id", "booster_numerical"}, {"position", {0, 1, 510}}, {"boosterType", "FireRate"},
             {"operationType", "Plus"}, {"numericalValue", 5}},
            {{"id", "booster_weapon"}, {"position", {0, 1, 520}}, {"boosterType", "GiveWeapon"}, {"explicitId", "rifle"}},
            {{"id", "booster_explicit"}, {"position", {0, 1, 530}}, {"boosterType", "GiveCharacter"},
             {"explicitId", "humanoid_soldier"}},
        }));
    // Matched to the records by index. Only record 0, the numerical Minus, sounds "debuff"; the
    // weapon and character records have no operation at all and sound "buff".
    const char* expected[] = {"debuff", "buff", "buff", "buff"};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Spawned through the base type, so that numerical, weapon and explicit boosters can share
        // one loop.
        BoosterBehavior* booster = SpawnBooster<BoosterBehavior>(level.GetBoostersData()[i]);
        ASSERT_NE(booster, nullptr);
        // Counted anew in each pass, since the sounds of earlier passes stay in the log.
        const size_t buffs = SoundCount("buff");
        const size_t debuffs = SoundCount("debuff");
        booster->PickUpBooster(Player());
        const bool debuff = std::string(expected[i]) == "debuff";
        EXPECT_EQ(SoundCount("debuff"), debuffs + (debuff ? 1 : 0));
        EXPECT_EQ(SoundCount("buff"), buffs + (debuff ? 0 : 1));
    }
    // The Minus record is picked up before the Plus one, so the newest fire rate modifier has to
    // be a Plus.
    EXPECT_EQ(Player().GetFireRateModifiers().back().GetOperationType(), OperationType::Plus);
}

TEST_F(BoosterTest, WeaponBoosterPlacesItsGunByRecordAndHandsItOver) {
    const LevelData& level = LoadRecords(
        nlohmann::json::array(),
        nlohmann::json::array({{{"id", "booster_weapon"}, {"position", {0, 1, 500}}, {"boosterType", "GiveWeapon"},
                                {"explicitId", "rifle"}}}));
    auto* booster = SpawnBooster<WeaponBoosterBehavior>(level.GetBoostersData()[0]);
    ASSERT_NE(booster, nullptr);
    // Fetched before the pick-up, after which the booster returns null and the gun could no longer
    // be checked.
    GunBehavior* gun = booster->GetBoostedGun();
    ASSERT_NE(gun, nullptr);
    // Addresses are compared, so the gun has to be the very object under the holder and not a
    // second one of the same kind.
    EXPECT_EQ(&gun->GetGameObject(), booster->GetGameObject().FindChild("Gun Holder")->GetChildren().at(0));
    EXPECT_NEAR(gun->GetTransform().GetLocalScale().x, 1.5f, 1e-5f);
    EXPECT_EQ(booster->GetGameObject().FindChild("Visuals/Name")->GetComponent<Text>()->GetText(), "步枪");  // "Rifle" in the player's language

    booster->PickUpBooster(Player());
    EXPECT_EQ(Player().GetGunId(), "rifle");
    EXPECT_FALSE(gun->GetGameObject().IsActiveSelf()) << "the shown gun goes back to its pool";
    EXPECT_EQ(booster->GetBoostedGun(), nullptr);
}

TEST_F(BoosterTest, ClearingAnUntakenCharacterBoosterDestroysItsCharacter) {
    const LevelData& level = LoadRecords(
        nlohmann::json::array(),
        nlohmann::json::array({{{"id", "booster_explicit"}, {"position", {0, 1, 500}}, {"boosterType", "GiveCharacter"},
                                {"explicitId", "humanoid_soldier"}}}));
    auto* booster = SpawnBooster<ExplicitBoosterBehavior>(level.GetBoostersData()[0]);
    ASSERT_NE(booster, nullptr);
    // A Ref reads null once its object is destroyed, which a plain pointer could not tell.
    Ref<CharacterBehavior> shown(booster->GetBoosterCharacter());
    ASSERT_TRUE(shown.Get());
    booster->Clear();
    Frames(1);
    EXPECT_EQ(shown.Get(), nullptr);
    // The squad is still its one starting character, so the shown one was never counted as a
    // member.
    EXPECT_EQ(Player().GetCharactersCount(), 1u);
}

TEST_F(BoosterTest, RecordOfAnotherKindIsRefused) {
    const LevelData& level = LoadRecords(
        R"([{ "id": "gate_numerical", "position": [0, 0, 500], "gateType": "Damage" }])"_json);
    // Taken straight from the pool, because SpawnBooster accepts only booster records and this
    // test needs to pass a gate record to Init.
    BoosterBehavior* booster = Skins().GetBooster("booster_numerical");
    ASSERT_NE(booster, nullptr);
    // Has to exist before Init, so that the message is logged while the capture is listening.
    LogCapture capture;
    booster->Init(&level.GetGatesData()[0]);
    EXPECT_TRUE(capture.Contains("You are trying to init BoosterBehavior with the wrong data!"));
    EXPECT_FALSE(booster->IsInited());
    EXPECT_EQ(booster->GetBoosterData(), nullptr);
}

}  // namespace
}  // namespace Lumora::Testing
