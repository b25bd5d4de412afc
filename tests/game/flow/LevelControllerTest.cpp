/*
 * Checks how a level is chosen, built, started, revived, cleared and destroyed. Most tests drive a
 * LevelController in a bare test world that holds just a squad and a movement manager, with no
 * game controller; the last one runs the load check on a whole engine. Loads go through the
 * controller instance, while the results are mostly read through its static calls. The order
 * throughout is database, Init(), LoadLevel(), and only then StartLevel() or Revive().
 */
#include "../level/LevelTestWorld.h"

#include "core/camera/CameraController.h"
#include "core/camera/RegisterCameraComponents.h"
#include "core/camera/VirtualCameraCase.h"
#include "core/save/SaveController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelLoadCheck.h"
#include "game/level/LevelSpawner.h"
#include "game/level/SkinsManager.h"
#include "game/movement/MovementManager.h"
#include "game/records/LevelsDatabase.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/PlayerBehavior.h"
#include "game/stage/BonusStageBehavior.h"
#include "game/track/GateBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/Random.h"
#include "RegisterGameComponents.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace Lumora {
namespace {

using json = nlohmann::json;

// The choice is a static function of the saved number, the level count, the flag and a random
// source, so it is tested without a world. With 20 levels, number 25 gives index 19 when
// randomness is off, and any index from 0 to 19 when it is on.
TEST(LevelChoiceTest, NumbersPastTheLastLevelRepeatItOrPickAtRandom) {
    // The fixed seed gives the same draws in each run, so the count of different picks below
    // cannot fail by chance.
    Random random(7);
    struct Case {
        int levelId;
        size_t count;
        bool randomize;
        size_t index;
    } cases[] = {
        {25, 20, false, 19},  // past the end: the last level, every time
        {3, 20, false, 3},
        {3, 20, true, 3},     // below the end randomness plays no part
        {0, 1, false, 0},
        {1, 1, false, 0},
        {1, 1, true, 0},      // the only random pick is the same level
        {-4, 20, false, 0},   // a damaged save still plays a level
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelController::ChooseLevelIndex(c.levelId, c.count, c.randomize, random), c.index)
            << c.levelId << " of " << c.count;
    }
    std::set<size_t> picked;
    for (int i = 0; i < 200; ++i) {
        size_t index = LevelController::ChooseLevelIndex(25, 20, true, random);
        // The index is unsigned, so a negative result would wrap to a huge value and fail here as
        // well.
        ASSERT_LT(index, 20u);
        picked.insert(index);
    }
    // 200 draws over 20 indices must reach at least 11 of them; a choice stuck on the last level
    // would leave one in the set.
    EXPECT_GT(picked.size(), 10u);  // drawn anew at every load
}

// The constructor joins the controller to its squad and movement manager but gives it no database:
// each test picks one through Init() or InitShipped() before it loads a level.
class LevelControllerTest : public ::testing::Test {
protected:
    LevelControllerTest() {
        RegisterCameraComponents(content_.registry);
        root_ = &content_.world.CreateObject("Game Controller");
        player_ = &content_.world.CreateObject("Player").AddComponent<PlayerBehavior>();
        movement_ = &root_->AddComponent<MovementManager>();
        controller_ = &root_->AddComponent<LevelController>();
        controller_->SetPlayerBehavior(player_);
        controller_->SetMovementManager(movement_);
    }
    // Hands the controller its share of the database, then initialises it. The database comes
    // first, so Init() already runs with it in place.
    void Init(std::shared_ptr<const LevelsDatabase> database) {
        controller_->SetDatabase(std::move(database));
        controller_->Init();
    }
    void InitShipped() { Init(content_.ShippedDatabase()); }

    // Active pooled gates in the world (every instance is a root: the pools have no container).
    size_t ActiveGates() const {
        size_t count = 0;
        for (GameObject* root : content_.world.GetRoots()) {
            // Inactive gates are left out: one that has gone back to its pool must not count as
            // part of the level.
            if (root->IsActiveSelf() && root->GetComponent<GateBehavior>()) ++count;
        }
        return count;
    }

    // Keeps the messages in the order they were logged and drops the other severities, so a test
    // can compare the whole sequence of a load at once.
    std::vector<std::string> InfoLines(const LogCapture& capture) const {
        std::vector<std::string> lines;
        for (const LogEntry& entry : capture.Entries()) {
            if (entry.level == LogLevel::Info) lines.push_back(entry.message);
        }
        return lines;
    }

    // Owns the world and with it the objects behind the four pointers below, which are plain
    // references and must not be deleted.
    LevelTestWorld content_;
    GameObject* root_ = nullptr;
    PlayerBehavior* player_ = nullptr;
    MovementManager* movement_ = nullptr;
    LevelController* controller_ = nullptr;
};

TEST_F(LevelControllerTest, LoadLevelBuildsTheLevelPlacesTheSquadAndSetsModeAndCamera) {
    // A minimal camera rig, put in the world before the load so that LoadLevel() has a virtual
    // camera to set up. Its references name a child object and a component type, with nothing
    // before the colon for the object itself.
    ContentResult camera = content_.templates.LoadText("camera.json", R"({ "name": "Test Camera",
        "components": [ { "type": "Camera" },
                        { "type": "CameraController", "mainCamera": ":Camera", "virtualCameras": ["Gameplay:VirtualCameraCase"] } ],
        "children": [ { "name": "Gameplay", "components": [ { "type": "VirtualCameraCase" } ] } ] })");
    ASSERT_TRUE(camera.Ok());
    content_.templates.Instantiate("Test Camera", content_.world);
    InitShipped();

    // Opened after Init(), so the exact comparison below sees only what LoadLevel() logs.
    LogCapture capture;
    controller_->LoadLevel(2);
    EXPECT_EQ(InfoLines(capture), (std::vector<std::string>{"------------加载下一关2", "是否当前为横向True", "当前加载关卡2"}));
    EXPECT_TRUE(LevelController::IsLevelLoaded());
    // Compares addresses: the current level is the database's own record, not a copy of it.
    EXPECT_EQ(LevelController::GetLevelData(), &LevelController::GetDatabase()->GetLevels()[2]);
    EXPECT_EQ(LevelController::GetStageId(), 1);
    EXPECT_EQ(movement_->GetModeType(), MovementModeType::Sideways);
    EXPECT_EQ(movement_->GetRoadWidth(), 6.0f);
    // The load alone puts the squad at its spawn Z; StartLevel() has not been called.
    EXPECT_EQ(player_->GetTransform().GetPosition().z, 5.0f);
    EXPECT_TRUE(player_->ShouldMoveSideways());
    VirtualCameraCase* virtualCamera = CameraController::ActiveVirtualCamera();
    ASSERT_NE(virtualCamera, nullptr);
    EXPECT_EQ(virtualCamera->GetFollowOffset(), Vec3(0, 14, -16));
    EXPECT_EQ(virtualCamera->GetTrackedObjectOffset(), Vec3(0, 0, 9));
    EXPECT_EQ(virtualCamera->GetFov(), 48.0f);
    EXPECT_EQ(ActiveGates(), LevelController::GetLevelData()->GetGatesData().size());
    EXPECT_NE(LevelController::GetLevelSpawner()->GetBonusStage(), nullptr);
}

TEST_F(LevelControllerTest, NumbersPastTheLastLevelLoadAnExistingLevel) {
    InitShipped();
    const int last = static_cast<int>(LevelController::GetDatabase()->GetLevels().size()) - 1;
    // Keeps the test meaningful: were 250 an existing level, the loads below would be ordinary
    // ones.
    ASSERT_LT(last, 250);
    for (int i = 0; i < 3; ++i) {
        controller_->LoadLevel(250);
        EXPECT_EQ(controller_->GetLevelIndex(), last);
    }
    controller_->SetRandomizeLevelsAfterReachingLast(true);
    std::set<int> picked;
    for (int i = 0; i < 30; ++i) {
        controller_->LoadLevel(250);
        ASSERT_TRUE(LevelController::IsLevelLoaded());
        picked.insert(controller_->GetLevelIndex());
    }
    // Asks for only two different levels in 30 loads, since the test does not seed the
    // controller's random source.
    EXPECT_GT(picked.size(), 1u);
}

TEST_F(LevelControllerTest, LoadingAnotherLevelClearsTheOldOneAndReturnsToStageOne) {
    InitShipped();
    controller_->LoadLevel(0);
    const size_t firstLevelGates = LevelController::GetLevelData()->GetGatesData().size();
    EXPECT_EQ(ActiveGates(), firstLevelGates);
    // A Ref turns false once its object is destroyed, so it can still be asked after the load,
    // when a raw pointer would dangle.
    Ref<BonusStageBehavior> oldStage(LevelController::GetLevelSpawner()->GetBonusStage());
    ASSERT_TRUE(oldStage);
    // Moves on to stage 2 first; otherwise the stage 1 expected after the next load would prove
    // nothing.
    LevelController::ReachedSecondStage();
    EXPECT_EQ(LevelController::GetStageId(), 2);

    controller_->LoadLevel(1);
    // No frame is stepped in between: the old bonus stage must be gone by the time LoadLevel()
    // returns.
    EXPECT_FALSE(oldStage);
    // Level 2's gates, none left over from level 1.
    EXPECT_EQ(ActiveGates(), LevelController::GetLevelData()->GetGatesData().size());
    // With equal counts, old gates left standing in place of the new ones would pass the check
    // above.
    EXPECT_NE(LevelController::GetLevelData()->GetGatesData().size(), firstLevelGates);
    EXPECT_EQ(LevelController::GetStageId(), 1);
    EXPECT_FALSE(player_->ShouldMoveSideways());
}

TEST_F(LevelControllerTest, StartReviveAndUnload) {
    InitShipped();
    controller_->LoadLevel(1);  // a level of the Generic type
    controller_->StartLevel();
    // The member comes from StartLevel().
    ASSERT_EQ(player_->GetCharacters().size(), 1u);
    EXPECT_EQ(player_->GetCharacters()[0]->GetData()->GetId(), "generic_robot");
    EXPECT_EQ(movement_->GetPosition(), Vec3(0, 0, 5));
    EXPECT_EQ(player_->GetGunId(), "pistol");

    controller_->Revive();  // no game controller: the squad revives without invulnerability
    // Nobody has died, so the revived member joins the one already there: 1 + 1 = 2.
    EXPECT_EQ(player_->GetCharacters().size(), 2u);
    LevelController::ReachedSecondStage();
    controller_->Revive();
    EXPECT_EQ(LevelController::GetStageId(), 2);  // a revive keeps the stage

    Ref<CharacterBehavior> character(player_->GetCharacters()[0]);
    controller_->UnloadLevel();
    // One frame passes before the handle is checked, which leaves room for a destruction that is
    // put off within the frame.
    content_.Step();
    EXPECT_FALSE(character);
    EXPECT_TRUE(player_->GetCharacters().empty());
    EXPECT_FALSE(LevelController::IsLevelLoaded());
    EXPECT_EQ(ActiveGates(), 0u);
}

// A level that cannot be built stops where its problem is found, as far as it got.
TEST_F(LevelControllerTest, LoadStopsAtAMissingRoadListOrCameraRecord) {
    // The smallest level that loads: one road, a finish and a known camera. It gives no spawn Z,
    // so the squad is expected at 0. The two broken levels are copies of it with one fault each.
    json sideways = json::parse(R"({ "cameraDataId": "sideways_camera",
        "roadsData": [ { "id": "road_straight", "position": [0, 0, 10] } ],
        "finishLevelData": [ { "id": "finish_line", "position": [0, 0, 30] } ] })");
    json noRoads = sideways;
    noRoads.erase("roadsData");
    // Gates are added so that the test can tell that a load without roads stops before it spawns
    // them.
    noRoads["gatesData"] = {{{"id", "gate_numerical"}, {"gateType", "Damage"}}};
    json noCamera = sideways;
    noCamera["cameraDataId"] = "drone_camera";
    // The order in the catalogue sets the numbers used below: 0 is the sound level, 1 has no
    // roads, 2 names an unknown camera.
    LevelsDatabaseLoad load = content_.LoadDatabase(
        EditedShippedCatalogue([](json& j) { j["levels"] = {"sideways", "no_roads", "no_camera"}; }),
        {{"sideways", sideways.dump()}, {"no_roads", noRoads.dump()}, {"no_camera", noCamera.dump()}});
    Init(std::shared_ptr<const LevelsDatabase>(std::move(load.database)));

    controller_->LoadLevel(0);
    // Stage 2 is the mark that shows how far the next load gets: it would be back at 1 if that
    // load ran to its end.
    LevelController::ReachedSecondStage();
    LogCapture capture;
    // The camera is looked up late: the road is built and the squad placed before the load stops,
    // so the level counts as loaded, but neither the stage reset nor the closing log line is
    // reached.
    controller_->LoadLevel(2);
    EXPECT_TRUE(capture.Contains("There are no Camera Data with 'drone_camera' id in the database!"));
    EXPECT_TRUE(LevelController::IsLevelLoaded());
    EXPECT_EQ(LevelController::GetLevelSpawner()->GetRoads().size(), 1u);
    EXPECT_EQ(player_->GetTransform().GetPosition().z, 0.0f);  // placed (the level's spawn Z)
    EXPECT_EQ(LevelController::GetStageId(), 2);             // left as it was
    EXPECT_TRUE(player_->ShouldMoveSideways());
    EXPECT_FALSE(capture.ContainsSubstring("当前加载关卡"));

    // The missing road list is found earlier. The previous level has been cleared by then, its
    // road included, and nothing of the new one is built.
    controller_->LoadLevel(1);
    EXPECT_TRUE(capture.Contains("There are no Roads elements in the level #1!"));
    EXPECT_FALSE(LevelController::IsLevelLoaded());
    EXPECT_TRUE(LevelController::GetLevelSpawner()->GetGates().empty());
    EXPECT_TRUE(LevelController::GetLevelSpawner()->GetRoads().empty());
}

TEST_F(LevelControllerTest, AnEmptyCatalogueLoadsNothing) {
    // Opened before Init(), so the message is caught whichever of the two calls reports it.
    LogCapture capture;
    Init(std::make_shared<const LevelsDatabase>());
    controller_->LoadLevel(0);
    EXPECT_TRUE(capture.Contains("There are no levels in the Level Database!"));
    EXPECT_FALSE(LevelController::IsLevelLoaded());
    controller_->StartLevel();  // reported, not a crash
    EXPECT_TRUE(capture.ContainsSubstring("StartLevel without a level"));
}

TEST_F(LevelControllerTest, DestroyLevelDestroysTheContentPools) {
    InitShipped();
    controller_->LoadLevel(0);
    // at(0) throws if the level has no gates, so the test cannot go on with an empty handle.
    Ref<GateBehavior> gate(LevelController::GetLevelSpawner()->GetGates().at(0).Get());
    controller_->DestroyLevel();
    // Unlike a return to the pool, which keeps the instance, this destroys the gate itself, and at
    // once, with no frame stepped.
    EXPECT_FALSE(gate);
    EXPECT_FALSE(LevelController::IsLevelLoaded());
    LogCapture capture;
    // With the pools gone, a lookup by id gives null and logs the id instead of handing out a
    // destroyed gate.
    EXPECT_EQ(LevelController::GetSkinsManager()->GetGate("gate_numerical"), nullptr);
    EXPECT_TRUE(capture.Contains("Gate with id gate_numerical is not found."));
}

// What lumora-sim --level runs, on the shipped content through the engine as the game loads it.
TEST(LevelLoadCheckTest, EveryShippedLevelLoadsAndUnloadsCleanly) {
    // Declared before the engine, so it is destroyed after it and the data folder outlasts its
    // user.
    const Testing::ScratchFolder data("check");
    EngineSettings settings;
    settings.dataFolder = data.Path();
    Engine engine(settings);
    SaveController::Init(0.0f, true);
    // The component types are registered before the content is loaded, because templates name
    // their components by type.
    RegisterGameComponents(engine.GetRegistry());
    ASSERT_TRUE(engine.LoadContent());
    for (int level = 0; level < 3; ++level) {
        SCOPED_TRACE(level);
        LogCapture capture;
        EXPECT_TRUE(RunLevelLoadCheck(engine, level, 10));
        EXPECT_TRUE(capture.Contains("当前加载关卡" + std::to_string(level)));
        EXPECT_TRUE(capture.ContainsSubstring("pooled elements spawned and returned, bonus stage destroyed"));
        // A load that returns true but logs an error still fails, with the message shown.
        for (const LogEntry& entry : capture.Entries()) EXPECT_NE(entry.level, LogLevel::Error) << entry.message;
        engine.StepFrame();
    }
}

}  // namespace
}  // namespace Lumora
