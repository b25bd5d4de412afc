/*
 * Checks an enemy from its level record to its return to the pool: when it fires, how it shows
 * damage, and what its death sets off. Each test builds a JSON record, lets the real level loader
 * read it and initialises a spawned enemy from it. Contact with the squad's detector is simulated
 * by calling the trigger methods directly, so the tests decide the exact moment an enemy starts or
 * stops firing. Play has to be running first, which SetUp takes care of.
 */
#include "TrackFixture.h"

#include "game/flow/GameController.h"
#include "game/squad/DamageNumberFormat.h"
#include "game/squad/EnemyBehavior.h"
#include "game/squad/FloatingTextBehavior.h"
#include "game/squad/GunBehavior.h"
#include "game/squad/HealthBehavior.h"
#include "game/squad/TargetDetector.h"
#include "game/track/ItemDropBehaviour.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace Lumora::Testing {
namespace {

// 2.25 and 2.75 are exact in binary, so they are true halves: 22.5 tenths go to 22 and 27.5 to 28.
// A zero decimal is left out, so 3.04 becomes 3.0 and prints as "3".
TEST(DamageNumberFormatTest, OneDecimalWithHalvesToTheEvenTenth) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {5.0f, "5"},     {12.0f, "12"},  {12.5f, "12.5"}, {3.04f, "3"},
        {2.25f, "2.2"},  // half: to the even tenth
        {2.75f, "2.8"},  // half: to the even tenth
        {0.05f, "0.1"},  // 0.05f is a little above a half in binary
        {0.0f, "0"},     {-1.5f, "-1.5"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatOneDecimal(c.value), c.text) << c.value;
}

class EnemyTest : public TrackFixture {
protected:
    // The base set-up must come first, as it creates the engine and loads the scene that
    // StartLevel works on.
    void SetUp() override {
        TrackFixture::SetUp();
        // Play runs (enemies fire only then) and the level's content pools exist.
        GameController::StartLevel();
        Frames(2);
        ASSERT_TRUE(GameController::IsGameplayActive());
        GameObject& detectorObject = GetWorld().CreateObject("Test Detector");
        detectorObject.AddComponent<BoxCollider>();
        detectorObject.AddComponent<TargetDetector>();
        detector_ = detectorObject.GetComponent<BoxCollider>();
    }

    // Loads a level with this single record, hence the index 0. Null means the template has no
    // enemy component.
    EnemyBehavior* SpawnEnemy(const nlohmann::json& record) {
        const LevelData& level = LoadRecords(nlohmann::json::array(), nlohmann::json::array({record}));
        EnemyBehavior* enemy = Spawn<EnemyBehavior>("Enemy Soldier");
        if (enemy) enemy->Init(&level.GetEnemiesData()[0]);
        return enemy;
    }
    // The fire rate is in volleys a second, so the default of 2 means one every 0.5 s. There is no
    // loot unless a test overrides dropType.
    static nlohmann::json Record(const char* gunId, float health = 50.0f, float fireRate = 2.0f) {
        return {{"id", "enemy_soldier"}, {"position", {0, 0, 60}}, {"health", health}, {"damage", 1.5},
                {"fireRate", fireRate},  {"gunId", gunId},         {"dropType", "None"}};
    }
    static std::string TextOf(const FloatingTextBehavior* text) { return text ? text->GetTextRef()->GetText() : "(none)"; }

    // Not owned: the object lives in the engine's world and goes with it in TearDown.
    Collider* detector_ = nullptr;
};

// At 2 volleys a second the interval is 0.5 s. The checks after the first contact fall at 0.45 s
// and 0.55 s, either side of the second volley.
TEST_F(EnemyTest, FiresAtOnceWhenTheDetectorReachesItThenAtItsRate) {
    EnemyBehavior* enemy = SpawnEnemy(Record("pistol", 50.0f, 2.0f));
    ASSERT_NE(enemy->GetGun(), nullptr);
    EXPECT_EQ(enemy->GetGun()->GetGameObject().GetParent(), enemy->GetGunHolder());
    Seconds(1.0f);
    EXPECT_EQ(enemy->GetVolleyCount(), 0) << "nothing before it sees the squad";

    enemy->OnTriggerEnter(*detector_);
    EXPECT_EQ(enemy->GetVolleyCount(), 1) << "the first volley leaves at once";
    Seconds(0.45f);
    EXPECT_EQ(enemy->GetVolleyCount(), 1);
    Seconds(0.1f);
    EXPECT_EQ(enemy->GetVolleyCount(), 2) << "then every 1 / fireRate seconds";
    enemy->OnTriggerEnter(*detector_);
    EXPECT_EQ(enemy->GetVolleyCount(), 2) << "a second contact starts no second routine";

    enemy->OnTriggerExit(*detector_);
    // Long enough for three more volleys had the routine gone on.
    Seconds(1.5f);
    EXPECT_EQ(enemy->GetVolleyCount(), 2) << "stops when the detector leaves";
    enemy->OnTriggerEnter(*detector_);
    EXPECT_EQ(enemy->GetVolleyCount(), 3) << "and fires at once when it comes back";
}

// A gunId of "none" leaves the enemy without a gun, and the firing routine must not start at all;
// damage is independent of that, so 10 - 4 leaves 6.
TEST_F(EnemyTest, UnarmedEnemyNeverFiresButTakesHits) {
    EnemyBehavior* enemy = SpawnEnemy(Record("none", 10.0f));
    EXPECT_EQ(enemy->GetGun(), nullptr);
    enemy->OnTriggerEnter(*detector_);
    Seconds(2.0f);
    EXPECT_FALSE(enemy->IsShooting());
    EXPECT_EQ(enemy->GetVolleyCount(), 0);
    enemy->GetHit(4.0f, Vec3(), 1.0f);
    EXPECT_FLOAT_EQ(enemy->GetHealth()->GetCurrentHealth(), 6.0f);
}

// For example, a multiplier of 12 would give a range of 15, and one of 20 a range of 20.
TEST_F(EnemyTest, GunRangeIsItsMultiplierButAtLeastFifteen) {
    // The shipped pistol's multiplier decides which side of the floor it falls on.
    EnemyBehavior* enemy = SpawnEnemy(Record("pistol"));
    const GunData* data = enemy->GetGun()->GetData();
    ASSERT_NE(data, nullptr);
    EXPECT_FLOAT_EQ(enemy->GetGun()->GetBulletRange(), std::max(15.0f, data->GetBulletRangeMultiplier()));
}

// A hit 0.2 s after the last one is added to the text already flying (5 + 7 shows -12), while one
// 0.5 s after it starts a new text. The 100 health keeps the enemy alive throughout, since a
// killing hit shows no number.
TEST_F(EnemyTest, HitsCloseTogetherShowOneGrowingNumber) {
    EnemyBehavior* enemy = SpawnEnemy(Record("none", 100.0f));
    enemy->GetHit(5.0f, Vec3(), 1.0f);
    FloatingTextBehavior* first = enemy->GetFloatingText();
    ASSERT_NE(first, nullptr) << "the Damage text is a rising text";
    EXPECT_EQ(TextOf(first), "-5");
    EXPECT_EQ(first->GetTextRef()->GetColor(), Color::Red());
    EXPECT_NEAR(first->GetTransform().GetPosition().y, enemy->GetTransform().GetPosition().y + 2.0f, 0.2f);

    Seconds(0.2f);
    enemy->GetHit(7.0f, Vec3(), 1.0f);
    EXPECT_EQ(enemy->GetFloatingText(), first);
    EXPECT_EQ(TextOf(first), "-12");
    EXPECT_TRUE(first->IsFlying()) << "rewriting does not restart the flight";

    Seconds(0.5f);
    enemy->GetHit(2.25f, Vec3(), 1.0f);
    EXPECT_NE(enemy->GetFloatingText(), first);
    EXPECT_EQ(TextOf(enemy->GetFloatingText()), "-2.2") << "a new text with its own damage only";
    Seconds(0.1f);
    // The sum is kept unrounded: 2.25 + 0.5 is 2.75 and shows -2.8, where adding to the displayed
    // 2.2 would give -2.7.
    enemy->GetHit(0.5f, Vec3(), 1.0f);
    EXPECT_EQ(TextOf(enemy->GetFloatingText()), "-2.8") << "2.75 summed, the half to the even tenth";
}

TEST_F(EnemyTest, DyingDropsLootIsKnockedBackAndCleared) {
    nlohmann::json record = Record("pistol", 10.0f);
    record["dropType"] = "Money";
    record["dropItemsCount"] = 3;
    // Amounts are whole, so the fraction is cut off and each of the three drops carries 2, not 3.
    record["dropItemValue"] = 2.9;
    EnemyBehavior* enemy = SpawnEnemy(record);
    enemy->OnTriggerEnter(*detector_);
    auto& hitParticle = *enemy->GetGameObject().FindChild("Hit Particle")->GetComponent<ParticleSystem>();
    const Vec3 start = enemy->GetTransform().GetPosition();
    // Kept now because the enemy no longer refers to its gun once it has been cleared.
    GunBehavior* gun = enemy->GetGun();

    enemy->GetHit(12.0f, Vec3(), 1.0f);
    EXPECT_EQ(hitParticle.GetPlayCount(), 1) << "the killing hit plays the hit particle";
    EXPECT_EQ(enemy->GetFloatingText(), nullptr) << "but shows no number";
    EXPECT_FALSE(enemy->IsShooting());
    EXPECT_FALSE(enemy->GetGameObject().GetComponent<CapsuleCollider>()->IsEnabled());
    EXPECT_FALSE(MovementManager::IsRegistered(*enemy));
    int drops = 0;
    for (GameObject* root : GetWorld().GetRoots()) {
        auto* drop = root->GetComponent<ItemDropBehaviour>();
        // Objects resting in a pool are inactive and must not be counted as loot.
        if (drop && root->IsActiveSelf()) {
            ++drops;
            EXPECT_EQ(drop->GetDropAmount(), 2);
        }
    }
    EXPECT_EQ(drops, 3);
    enemy->GetHit(5.0f, Vec3(), 1.0f);
    EXPECT_EQ(hitParticle.GetPlayCount(), 1) << "a dead enemy takes no more hits";

    // The enemy is still there after 1 s and gone after 2.1 s. The knock-back moves it 3 along z
    // in all, and the final position can still be read because the pool only deactivates the
    // object.
    Seconds(1.0f);
    EXPECT_GT(enemy->GetTransform().GetPosition().z, start.z + 2.0f) << "knocked back along the road";
    EXPECT_TRUE(enemy->GetGameObject().IsActiveSelf());
    Seconds(1.1f);
    EXPECT_FALSE(enemy->GetGameObject().IsActiveSelf());
    EXPECT_NEAR(enemy->GetTransform().GetPosition().z, start.z + 3.0f, 1e-3f);
    EXPECT_EQ(enemy->GetGun(), nullptr);
    EXPECT_FALSE(gun->GetGameObject().IsActiveSelf()) << "the gun went back to its pool";
    EXPECT_TRUE(enemy->GetGameObject().GetComponent<CapsuleCollider>()->IsEnabled()) << "ready for the next use";
}

// The obstacle record is refused with a log message and the enemy keeps no data. The last two
// calls have no expectation of their own: they must simply return with no record to work from.
TEST_F(EnemyTest, RecordOfAnotherKindIsRefused) {
    const LevelData& level = LoadRecords(R"([{ "id": "obstacle_crate", "position": [0, 0, 20], "health": 5 }])"_json);
    EnemyBehavior* enemy = Spawn<EnemyBehavior>("Enemy Soldier");
    LogCapture capture;
    enemy->Init(&level.GetObstaclesData()[0]);
    EXPECT_TRUE(capture.Contains("You are trying to init EnemyBehavior with the wrong data!"));
    EXPECT_EQ(enemy->GetLevelData(), nullptr);
    enemy->GetHit(3.0f, Vec3(), 1.0f);  // uninitialised: nothing happens
    enemy->Clear();
}

}  // namespace
}  // namespace Lumora::Testing
