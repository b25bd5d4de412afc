/*
 * Spawns small levels written as JSON against the shipped catalogue and checks what the spawner
 * makes of them: booster links, rows of pickables, the choice of bonus stage, pooling, and the
 * messages for what it has to leave out. A test describes its elements with Level and At; the
 * fixture's Spawn then loads them as the catalogue's single level, sets up the skins from that
 * catalogue and the spawner from the skins, and spawns. The fixture owns the catalogue for as long
 * as the spawned level uses it. A test that calls Spawn again must first clear the spawner and
 * unload the skins.
 */
#include "LevelTestWorld.h"

#include "game/level/EnvironmentBehavior.h"
#include "game/level/LevelSpawner.h"
#include "game/level/SkinsManager.h"
#include "game/movement/MovementManager.h"
#include "game/squad/EnemyBehavior.h"
#include "game/stage/BonusStageBehavior.h"
#include "game/stage/BonusStageSave.h"
#include "game/stage/FirstStageFinishBehavior.h"
#include "game/track/BoosterBehavior.h"
#include "game/track/GateBehavior.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

#include <gtest/gtest.h>

#include <limits>

namespace Lumora {
namespace {

using json = nlohmann::json;

// A level of the shipped content with the given element lists (roads and a finish included
// unless the test replaces them).
json Level(json elements) {
    json level = {{"cameraDataId", "default_camera"},
                  {"roadsData", json::array({{{"id", "road_straight"}, {"position", {0, 0, 10}}}})},
                  {"finishLevelData", json::array({{{"id", "finish_line"}, {"position", {0, 0, 75}}}})}};
    // The update is shallow: a list given by the test replaces the default one whole and is not
    // appended to it. An empty finishLevelData therefore gives a level without a finish.
    level.update(elements);
    return level;
}

json At(const char* id, float x, float y, float z, json fields = json::object()) {
    // Set after the caller's fields, so the id and position arguments win over any in fields.
    fields["id"] = id;
    fields["position"] = {x, y, z};
    return fields;
}

class LevelSpawnerTest : public ::testing::Test {
protected:
    // Runs before any member is destroyed, so the spawner clears its level while the skins, the
    // catalogue and the test world still exist. It also covers tests that stop at a fatal
    // assertion.
    ~LevelSpawnerTest() override { spawner_.Clear(); }

    // Loads the shipped catalogue (after `change`) with `level` as its only level and spawns it.
    const LevelData& Spawn(const json& level, const std::function<void(json&)>& change = [](json&) {}) {
        LevelsDatabaseLoad load = content_.LoadDatabase(EditedShippedCatalogue([&](json& j) {
                                                            // The shipped list of levels is replaced before
                                                            // change runs, so a test edits a catalogue that
                                                            // already holds just test_level.
                                                            j["levels"] = {"test_level"};
                                                            change(j);
                                                        }),
                                                        {{"test_level", level.dump()}});
        EXPECT_TRUE(load.Ok()) << (load.errors.empty() ? "" : load.errors.front().ToString());
        // This destroys the catalogue of an earlier Spawn, which is why the spawner must be
        // cleared before spawning again. The returned reference points into the new one and is
        // valid until the next call.
        database_ = std::move(load.database);
        skins_.Init(*database_);
        spawner_.Init(skins_);
        spawner_.SpawnLevel(database_->GetLevels().at(0));
        return database_->GetLevels().at(0);
    }

    // Declaration order sets the teardown order: the spawner goes first and the test world last.
    LevelTestWorld content_;
    std::unique_ptr<LevelsDatabase> database_;
    SkinsManager skins_;
    LevelSpawner spawner_;
};

TEST_F(LevelSpawnerTest, BoostersLinkToTheFirstObstacleAtTheirXAndZWhateverTheHeight) {
    // Two obstacles share X 0 and Z 20 but have different booster heights, 1.5 and 3, so a
    // booster's final height also tells which of them it was linked to.
    Spawn(Level({{"obstaclesData", {At("obstacle_crate", 0, 0, 20, {{"boosterHeight", 1.5}}),
                                    At("obstacle_barrel", 0, 0, 20, {{"boosterHeight", 3}}),
                                    At("obstacle_crate", 2, 0, 30, {{"boosterHeight", 1}})}},
                 {"boostersData", {At("booster_numerical", 0, 7, 20, {{"boosterType", "Damage"}}),
                                   At("booster_numerical", 2, 0, 30.00001f, {{"boosterType", "Range"}}),
                                   At("booster_numerical", 0, 1, 21, {{"boosterType", "Health"}})}}}));
    const auto& obstacles = spawner_.GetObstacles();
    const auto& boosters = spawner_.GetBoosters();
    ASSERT_EQ(obstacles.size(), 3u);
    ASSERT_EQ(boosters.size(), 3u);
    // Same X and Z, another height: linked to the first of the two obstacles there, and raised
    // to that obstacle's booster height.
    EXPECT_EQ(boosters[0]->GetLinkedObstacle(), obstacles[0].Get());
    // The authored height of 7 gives way to the first obstacle's 1.5; a link to the second would
    // have given 3.
    EXPECT_EQ(boosters[0]->GetTransform().GetPosition(), Vec3(0, 1.5f, 20));
    // Z differs by less than a millionth of its size.
    EXPECT_EQ(boosters[1]->GetLinkedObstacle(), obstacles[2].Get());
    // One unit further along the road: free.
    EXPECT_EQ(boosters[2]->GetLinkedObstacle(), nullptr);
    // A free booster keeps the height it was authored with.
    EXPECT_EQ(boosters[2]->GetTransform().GetPosition(), Vec3(0, 1, 21));
}

// The tolerance is a millionth of the larger magnitude, with a floor of a few of the smallest
// floats. Around 30 it is 3e-5, so a gap of 1e-5 passes and one of 1e-4 does not. Between 0 and
// 1e-6 it is about 1e-12, so those two differ: near zero, positions have to match almost exactly.
TEST_F(LevelSpawnerTest, ApproximatelyIsRelativeAwayFromZero) {
    const float tiny = std::numeric_limits<float>::denorm_min();
    struct Case {
        float a, b;
        bool equal;
    } cases[] = {
        {30.0f, 30.00001f, true},     // 1e-5 < 3e-5
        {30.0f, 30.0001f, false},
        {0.0f, 0.0f, true},
        {0.0f, 7 * tiny, true},       // under 8 x the smallest float
        {0.0f, 1e-6f, false},
        {-5.0f, 5.0f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelSpawner::Approximately(c.a, c.b), c.equal) << c.a << " " << c.b;
}

TEST_F(LevelSpawnerTest, GatesAndBoostersAtOneDepthFormOneRow) {
    // The gates at 30 and 30.1 lie 0.15 and 0.05 from the booster at 30.15 and join its row; the
    // gate at 40 starts a row of its own.
    Spawn(Level({{"boostersData", {At("booster_numerical", 0, 0, 30.15f, {{"boosterType", "Damage"}})}},
                 {"gatesData", {At("gate_numerical", -1.5f, 0, 30, {{"gateType", "Damage"}}),
                                At("gate_numerical", 1.5f, 0, 30.1f, {{"gateType", "Health"}}),
                                At("gate_numerical", 0, 0, 40, {{"gateType", "Range"}})}}}));
    // Boosters are offered first, so the booster's Z is the first row's depth.
    const auto& rows = spawner_.GetPickableGroups();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->Count(), 3u);
    EXPECT_FLOAT_EQ(rows[0]->GetPosZ(), 30.15f);
    EXPECT_EQ(rows[1]->Count(), 1u);

    GateBehavior& taken = *spawner_.GetGates()[0];
    // Raising the event by hand stands in for a squad reaching the gate. The rest of its row, a
    // booster and a gate, must then be closed to pick-up, while the next row stays open.
    taken.OnPickedUp().Invoke(taken);
    EXPECT_FALSE(spawner_.GetBoosters()[0]->CanBePickedUp());
    EXPECT_FALSE(spawner_.GetGates()[1]->CanBePickedUp());
    EXPECT_TRUE(spawner_.GetGates()[2]->CanBePickedUp());
}

// With the stage added below the catalogue holds three, so 4 gives index 1 and 5 gives index 2. In
// C++ -1 % 3 is -1, so a negative counter has to be wrapped to index 2 rather than used as it is.
TEST_F(LevelSpawnerTest, BonusStageIsChosenByTheCounterModuloTheCount) {
    struct Case {
        int counter;
        const char* id;
    } cases[] = {{0, "bonus_stripes"}, {4, "bonus_ramp"}, {5, "bonus_third"}, {-1, "bonus_third"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counter);
        // Set before Spawn, because the stage is chosen while the level is spawned.
        content_.GetBonusStageSave().SetBonusStageId(c.counter);
        Spawn(Level(json::object()), [](json& j) {
            // The added stage borrows the template of another one, so the test tells stages apart
            // by record id, not by object name.
            j["bonusStages"].push_back({{"id", "bonus_third"}, {"templateObject", "Bonus Stage Stripes"}});
        });
        BonusStageBehavior* stage = spawner_.GetBonusStage();
        ASSERT_NE(stage, nullptr);
        EXPECT_EQ(stage->GetData()->GetId(), c.id);
        // It stands behind the last first-stage finish and listens to it.
        EXPECT_EQ(stage->GetTransform().GetPosition(), Vec3(0, 0, 75));
        EXPECT_EQ(stage->GetFirstStageFinish(), spawner_.GetFinishes().back().Get());
        // The next turn replaces the catalogue, so the level and the skins made from this one are
        // released first.
        spawner_.Clear();
        skins_.Unload();
    }
}

// The override names a template, not a record. The counter is fixed at 0, so the data must still
// be that of the first record while the object comes from the ramp template.
TEST_F(LevelSpawnerTest, OverrideTemplateReplacesTheTemplateButNotTheRecord) {
    content_.GetBonusStageSave().SetBonusStageId(0);
    Spawn(Level({{"overrideBonusStage", "Bonus Stage Ramp"}}));
    BonusStageBehavior* stage = spawner_.GetBonusStage();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->GetGameObject().GetName(), "Bonus Stage Ramp");
    EXPECT_EQ(stage->GetData()->GetId(), "bonus_stripes");
}

TEST_F(LevelSpawnerTest, ClearReturnsEverythingToThePoolsAndDestroysTheBonusStage) {
    Spawn(Level({{"gatesData", {At("gate_numerical", 0, 0, 20, {{"gateType", "Damage"}})}},
                 {"obstaclesData", {At("obstacle_crate", 0, 0, 30)}},
                 {"boostersData", {At("booster_numerical", 0, 1, 30, {{"boosterType", "Damage"}})}},
                 {"enemiesData", {At("enemy_soldier", 0, 0, 40, {{"gunId", "pistol"}})}},
                 {"environmentLevelData", {At("scenery_tree", -6, 0, 10)}}}));
    // A Ref tests false once its object has been destroyed, which lets the checks after Clear tell
    // pooled instances from the destroyed bonus stage.
    std::vector<Ref<GameObject>> pooled;
    std::vector<Ref<OppositeMover>> movers;
    // Keeps the game object of each element, and also the component itself where its type derives
    // from OppositeMover. The choice is made at compile time from the list's element type.
    auto keep = [&](auto& list) {
        for (auto& element : list) {
            pooled.emplace_back(&element->GetGameObject());
            if constexpr (std::is_base_of_v<OppositeMover, std::remove_reference_t<decltype(*element.Get())>>) {
                movers.emplace_back(element.Get());
            }
        }
    };
    keep(spawner_.GetGates());
    keep(spawner_.GetObstacles());
    keep(spawner_.GetBoosters());
    keep(spawner_.GetEnemies());
    keep(spawner_.GetEnvironments());
    keep(spawner_.GetFinishes());
    // Roads are held as plain objects with no behaviour to go through, so they bypass keep.
    for (const auto& road : spawner_.GetRoads()) pooled.push_back(road);
    // One each of gate, obstacle, booster, enemy, scenery, finish and road; the last two come from
    // the defaults in Level.
    ASSERT_EQ(pooled.size(), 7u);
    for (const auto& mover : movers) EXPECT_TRUE(MovementManager::IsRegistered(*mover));
    Ref<BonusStageBehavior> stage(spawner_.GetBonusStage());
    ASSERT_TRUE(stage);

    spawner_.Clear();
    // The checks come after a step, so a destruction that is put off until then has also taken
    // effect.
    content_.Step();
    for (const auto& object : pooled) {
        ASSERT_TRUE(object) << "pooled instances are never destroyed by a clear";
        EXPECT_FALSE(object->IsActiveSelf()) << object->GetName();
    }
    for (const auto& mover : movers) EXPECT_FALSE(MovementManager::IsRegistered(*mover));
    EXPECT_FALSE(stage);
    EXPECT_TRUE(spawner_.GetPickableGroups().empty());

    spawner_.Clear();  // nothing left to clear
    EXPECT_EQ(spawner_.GetBonusStage(), nullptr);

    // The next level takes the same instances again.
    spawner_.SpawnLevel(database_->GetLevels().at(0));
    // The gates were kept first, so pooled[0] is the gate's object. Comparing addresses proves
    // that the instance was reused and not created anew.
    EXPECT_EQ(&spawner_.GetGates().at(0)->GetGameObject(), pooled[0].Get());
}

// The unknown gate is logged and skipped, and the valid one after it still spawns. The empty
// finish list replaces the default finish, so there is nothing to place a bonus stage behind, and
// that is logged too.
TEST_F(LevelSpawnerTest, WhatCannotBeSuppliedIsLeftOut) {
    LogCapture capture;
    // The loader accepts any id; the catalogue check would report this one.
    Spawn(Level({{"gatesData", {At("gate_missing", 0, 0, 20), At("gate_numerical", 0, 0, 25, {{"gateType", "Damage"}})}},
                 {"finishLevelData", json::array()}}));
    EXPECT_TRUE(capture.Contains("Gate with id gate_missing is not found."));
    EXPECT_EQ(spawner_.GetGates().size(), 1u);
    EXPECT_EQ(spawner_.GetBonusStage(), nullptr);
    EXPECT_TRUE(capture.Contains("There is no first-stage finish in the level to place the bonus stage behind!"));
}

// With no stages the modulo would be by zero, which is undefined for integers in C++, so the empty
// list has to be caught first.
TEST_F(LevelSpawnerTest, NoBonusStageInTheCatalogueIsReportedNotDividedBy) {
    LogCapture capture;
    Spawn(Level(json::object()), [](json& j) { j["bonusStages"] = json::array(); });
    EXPECT_EQ(spawner_.GetBonusStage(), nullptr);
    EXPECT_TRUE(capture.Contains("There are no bonus stages in the Level Database!"));
    // The road is still there: a missing bonus stage does not stop the rest of the level from
    // spawning.
    EXPECT_EQ(spawner_.GetRoads().size(), 1u);
}

}  // namespace
}  // namespace Lumora
