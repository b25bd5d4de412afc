/*
 * Checks an obstacle from initialisation to breaking and reuse: health and its label, the hit
 * pulse, the drops, the rolling animation and the refusal of wrong records. Most tests load a JSON
 * record through the real loader, spawn the crate and call GetHit or Destroy directly, with no
 * bullets involved. Breaking has a delayed part: the event and the disabled collider come at once,
 * but the object stays active until its debris has finished, so tests step time before they look
 * at the pool state.
 */
#include "TrackFixture.h"

#include "game/flow/GameController.h"
#include "game/squad/CharacterBehavior.h"
#include "game/track/ItemDropBehaviour.h"
#include "game/track/ObstacleIniter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"

namespace Lumora::Testing {
namespace {

class ObstacleTest : public TrackFixture {
protected:
    // The record is passed on by address; it belongs to the level that the fixture loaded.
    ObstacleBehavior* SpawnObstacle(const ObstacleLevelData& record) {
        ObstacleBehavior* obstacle = Spawn<ObstacleBehavior>("Obstacle Crate");
        if (obstacle) obstacle->Init(&record);
        return obstacle;
    }
    // The lookup also has to work while Visuals is hidden, because the label is read again after
    // the obstacle breaks.
    static std::string Label(const ObstacleBehavior& obstacle) {
        return obstacle.GetGameObject().FindChild("Visuals/Health")->GetComponent<Text>()->GetText();
    }
    static ParticleSystem& Debris(const ObstacleBehavior& obstacle) {
        return *obstacle.GetGameObject().FindChild("Debris")->GetComponent<ParticleSystem>();
    }
    // A collected drop goes back to its pool inactive, so an empty result means that everything
    // was picked up.
    std::vector<ItemDropBehaviour*> ActiveDrops() {
        std::vector<ItemDropBehaviour*> drops;
        for (GameObject* root : GetWorld().GetRoots()) {
            auto* drop = root->GetComponent<ItemDropBehaviour>();
            if (drop && root->IsActiveSelf()) drops.push_back(drop);
        }
        return drops;
    }
};

// Three hits of 4 on 10 health leave 6, 2 and -2. The health is not clamped at 0, and the label
// keeps its last value from before the break.
TEST_F(ObstacleTest, LosesHealthPerHitAndBreaksOnceWithParticleAndEvent) {
    const LevelData& level = LoadRecords(R"([{ "id": "obstacle_crate", "position": [0, 0, 20], "health": 10,
                                              "dropType": "None" }])"_json);
    ObstacleBehavior* obstacle = SpawnObstacle(level.GetObstaclesData()[0]);
    ASSERT_NE(obstacle, nullptr);
    int destroyed = 0;
    // Counts the calls instead of setting a flag, so a second event for the same obstacle would be
    // noticed.
    ObstacleBehavior::OnObstacleDestroyed().AddListener([&](IObstacle& o) {
        EXPECT_EQ(&o, obstacle);
        ++destroyed;
    });
    EXPECT_EQ(Label(*obstacle), "10");

    obstacle->GetHit(4.0f, Vec3(0, 1, 20), 1.0f);
    EXPECT_EQ(Label(*obstacle), "6");
    obstacle->GetHit(4.0f, Vec3(0, 1, 20), 1.0f);
    EXPECT_EQ(Label(*obstacle), "2");
    EXPECT_EQ(destroyed, 0);

    obstacle->GetHit(4.0f, Vec3(0, 1, 20), 1.0f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FLOAT_EQ(obstacle->GetHealth(), -2.0f);
    EXPECT_EQ(Label(*obstacle), "2") << "the label is not rewritten on destruction";
    // Held on to so that the same collider can be checked again after the reuse.
    auto* collider = obstacle->GetGameObject().GetComponent<Collider>();
    EXPECT_FALSE(collider->IsEnabled());
    EXPECT_EQ(Debris(*obstacle).GetPlayCount(), 1);
    EXPECT_FALSE(obstacle->GetGameObject().FindChild("Visuals")->IsActiveSelf());
    EXPECT_TRUE(obstacle->GetGameObject().IsActiveSelf()) << "stays while the debris flies";

    // Further bullets change nothing.
    obstacle->GetHit(4.0f, Vec3(0, 1, 20), 1.0f);
    // Destroy is the other way to break an obstacle, without a hit, so it has to respect the
    // broken state as well.
    obstacle->Destroy(nullptr);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FLOAT_EQ(obstacle->GetHealth(), -2.0f);

    // Back to its pool once the debris is gone, visuals shown again for the next use.
    Seconds(1.2f);
    EXPECT_FALSE(obstacle->GetGameObject().IsActiveSelf());
    EXPECT_TRUE(obstacle->GetGameObject().FindChild("Visuals")->IsActiveSelf());
    EXPECT_FALSE(MovementManager::IsRegistered(*obstacle));

    // Reused: full health and collider again.
    obstacle->GetGameObject().SetActive(true);
    obstacle->Init(&level.GetObstaclesData()[0]);
    EXPECT_EQ(Label(*obstacle), "10");
    EXPECT_TRUE(collider->IsEnabled());
}

// Rounding up keeps a living obstacle from showing 0: with 0.01 left, rounding to the nearest
// would print "0", whereas rounding up prints "1".
TEST_F(ObstacleTest, LabelShowsHealthRoundedUp) {
    struct Case {
        float damage;
        const char* label;
    } cases[] = {
        {2.5f, "3"},   // 2.5 left
        {0.1f, "5"},   // 4.9 left
        {4.0f, "1"},   // exactly 1 left
        {4.99f, "1"},  // 0.01 left still shows 1
    };
    const LevelData& level = LoadRecords(R"([{ "id": "obstacle_crate", "position": [0, 0, 20], "health": 5,
                                              "dropType": "None" }])"_json);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage);
        // A fresh obstacle for each case, so the damages do not add up.
        ObstacleBehavior* obstacle = SpawnObstacle(level.GetObstaclesData()[0]);
        obstacle->GetHit(c.damage, Vec3(), 1.0f);
        EXPECT_EQ(Label(*obstacle), c.label);
    }
}

TEST_F(ObstacleTest, SurvivingHitPulsesAndFlashesAndSettlesBack) {
    const LevelData& level = LoadRecords(R"([{ "id": "obstacle_crate", "position": [0, 0, 20], "health": 10,
                                              "dropType": "None" }])"_json);
    ObstacleBehavior* obstacle = SpawnObstacle(level.GetObstaclesData()[0]);
    GameObject& visuals = *obstacle->GetGameObject().FindChild("Visuals");
    auto& renderer = *visuals.FindChild("Body")->GetComponent<MeshRenderer>();
    obstacle->GetHit(1.0f, Vec3(), 1.0f);
    // Four frames are about 0.07 s, which is in the middle of the pulse, so both the scale and the
    // glow are away from their resting values.
    Frames(4);
    EXPECT_GT(visuals.GetTransform().GetLocalScale().x, 1.0f);
    EXPECT_GT(renderer.GetMaterial().GetColor(ObstacleBehavior::EMISSION_COLOR).r, 0.0f);
    // A hit during the pulse does not restart it.
    obstacle->GetHit(1.0f, Vec3(), 1.0f);
    // By now about 0.37 s have passed since the first hit. The scale must be back at exactly 1 and
    // the emission at 0, alpha included, or repeated hits would leave the crate altered.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(visuals.GetTransform().GetLocalScale().x, 1.0f);
    const Color emission = renderer.GetMaterial().GetColor(ObstacleBehavior::EMISSION_COLOR);
    EXPECT_FLOAT_EQ(emission.r, 0.0f);
    EXPECT_FLOAT_EQ(emission.a, 0.0f);
}

// A value of 2.9 becomes an amount of 2 for each of the 3 drops, since the fraction is cut off and
// not rounded.
TEST_F(ObstacleTest, BreakingThrowsItsDropsWithTheFractionDropped) {
    const LevelData& level = LoadRecords(R"([{ "id": "obstacle_crate", "position": [0, 0, 20], "health": 3,
                                              "dropType": "Money", "dropItemsCount": 3, "dropItemValue": 2.9 }])"_json);
    ObstacleBehavior* obstacle = SpawnObstacle(level.GetObstaclesData()[0]);
    obstacle->GetHit(5.0f, Vec3(), 1.0f);
    std::vector<ItemDropBehaviour*> drops = ActiveDrops();
    ASSERT_EQ(drops.size(), 3u);
    for (ItemDropBehaviour* drop : drops) {
        EXPECT_EQ(drop->GetDropType(), DropableItemType::Money);
        EXPECT_EQ(drop->GetDropAmount(), 2);
    }
    // Broken by a bullet: nobody collects them by itself.
    Seconds(2.0f);
    EXPECT_EQ(Money(), 0);
    // All three are still lying there, so the missing money is not due to drops that vanished
    // unpaid.
    EXPECT_EQ(ActiveDrops().size(), 3u);
}

// Passing a character to Destroy makes that character the collector: two drops of 5 pay 10. The
// pick-ups start after 0.5 s and fly for 0.2 s, so at 0.9 s both have paid.
TEST_F(ObstacleTest, SquadMemberThatBreaksItCollectsItsDropsOnce) {
    const LevelData& level = LoadRecords(R"([{ "id": "obstacle_crate", "position": [0, 0, 20], "health": 4,
                                              "dropType": "Money", "dropItemsCount": 2, "dropItemValue": 5 }])"_json);
    ObstacleBehavior* obstacle = SpawnObstacle(level.GetObstaclesData()[0]);
    GameObject& member = GetWorld().CreateObject("Member");
    member.GetTransform().SetPosition(Vec3(0, 0, 15));
    auto& character = member.AddComponent<CharacterBehavior>();

    obstacle->Destroy(&character);
    EXPECT_EQ(Money(), 0);
    // The debris (1 s) outlasts the pick-up delay (0.5 s), so the pick-ups run; each flies 0.2 s.
    Seconds(0.9f);
    EXPECT_EQ(Money(), 10);
    EXPECT_TRUE(ActiveDrops().empty());
    // Runs on past the end of the debris, when the obstacle is cleared, to show that this does not
    // pay a second time.
    Seconds(1.0f);
    EXPECT_EQ(Money(), 10);
}

// A speed of 10 sets the animator's value to 2. Each change is followed by a few frames because
// the obstacle brings the value up to date as frames run.
TEST_F(ObstacleTest, RollingFollowsSpeedWhilePlayRuns) {
    GameController::StartLevel();
    Frames(2);
    ASSERT_TRUE(GameController::IsGameplayActive());
    const LevelData& level = LoadRecords(R"([{ "id": "obstacle_crate", "position": [0, 0, 90], "health": 5,
                                              "dropType": "None" }])"_json);
    ObstacleBehavior* obstacle = SpawnObstacle(level.GetObstaclesData()[0]);
    auto& animator = *obstacle->GetGameObject().GetComponent<Animator>();
    obstacle->SetMoveSpeed(true, 10.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(animator.GetFloat(ObstacleBehavior::ROLLING_SPEED), 2.0f);

    GameController::OnChestReached();  // play stops
    Frames(3);
    EXPECT_FLOAT_EQ(animator.GetFloat(ObstacleBehavior::ROLLING_SPEED), 0.0f);
    // SetMoveSpeed is not called again, so the obstacle must have remembered its speed while play
    // was stopped.
    GameController::OnRevive();
    Frames(3);
    EXPECT_FLOAT_EQ(animator.GetFloat(ObstacleBehavior::ROLLING_SPEED), 2.0f);

    // The flag overrides the speed: with false the roll stops even though 10 is passed.
    obstacle->SetMoveSpeed(false, 10.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(animator.GetFloat(ObstacleBehavior::ROLLING_SPEED), 0.0f);
}

TEST_F(ObstacleTest, RecordOfAnotherKindIsRefused) {
    const LevelData& level = LoadRecords(nlohmann::json::array(),
                                         R"([{ "id": "enemy_soldier", "position": [0, 0, 20], "health": 5 }])"_json);
    ObstacleBehavior* obstacle = Spawn<ObstacleBehavior>("Obstacle Crate");
    // Created after the spawn, so that the count of two below covers only the Init calls, one
    // message for the wrong kind and one for null.
    LogCapture capture;
    obstacle->Init(&level.GetEnemiesData()[0]);
    obstacle->Init(nullptr);
    EXPECT_EQ(capture.Entries().size(), 2u);
    EXPECT_TRUE(capture.Contains("You are trying to init Obstaclebehavior with the wrong data!"));
    EXPECT_EQ(obstacle->GetLevelData(), nullptr);
}

// No record is loaded here: the obstacle gets its data from the ObstacleIniter beside it when the
// first frame runs. The component therefore has to be added before any frame is stepped.
TEST_F(ObstacleTest, SceneObstacleInitialisesItselfFromItsIniter) {
    GameObject* object = engine->GetTemplates().Instantiate("Obstacle Crate", GetWorld());
    object->GetTransform().SetPosition(Vec3(2, 0, 30));
    auto& initer = object->AddComponent<ObstacleIniter>();
    (void)initer;
    Frames(1);
    auto* obstacle = object->GetComponent<ObstacleBehavior>();
    ASSERT_NE(obstacle->GetLevelData(), nullptr);
    // The test sets nothing on the initer, so a count of 1 and Money are its defaults.
    EXPECT_EQ(obstacle->GetLevelData()->GetDropItemsCount(), 1);
    EXPECT_EQ(obstacle->GetLevelData()->GetDropCurrencyType(), CurrencyType::Money);
    // Initialising has to leave the object where the scene placed it.
    EXPECT_FLOAT_EQ(obstacle->GetTransform().GetPosition().x, 2.0f);
}

}  // namespace
}  // namespace Lumora::Testing
