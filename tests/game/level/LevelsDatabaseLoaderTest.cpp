/*
 * Checks how catalogue and level JSON become database records, and how mistakes in them are
 * reported. Each test passes the text in memory through the fixture's world, then compares the
 * accessors or the error list with what was written. An error carries a file, a path inside the
 * JSON and a message, and the tests compare exact strings where they can. The loading tests also
 * show that a mistake costs no more than the value or record it sits in, so list positions and
 * level numbers hold.
 */
#include "LevelTestWorld.h"

#include "game/records/LevelsDatabase.h"
#include "platform/content/Template.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

// GoogleTest builds a new fixture for each test, so the process-wide pools and save system are set
// up and released between tests and two worlds do not overlap.
class LevelsDatabaseLoaderTest : public ::testing::Test {
protected:
    LevelTestWorld content_;
};

TEST_F(LevelsDatabaseLoaderTest, ReadsRecordsByFieldNameAndKeepsDefaultsForAbsentKeys) {
    // Gate g1 gives its type by name and g2 by the number 3. Both mean Damage, which sets up the
    // check on which of them the type lookup returns. The gun leaves out bulletSpeed and the
    // camera followOffset, to show the defaults.
    const char* catalogue = R"({
        "levels": ["one"],
        "cameraData": [ { "id": "cam", "fov": 55, "isMovingSideways": true } ],
        "gatesData": [ { "id": "g1", "templateObject": "Gate Numerical", "gateType": "Damage", "isNumerical": true },
                       { "id": "g2", "templateObject": "Gate Specific", "gateType": 3 } ],
        "gunsData": [ { "id": "gun", "templateObject": "Gun Rifle", "isDefault": true, "bulletsCount": 4,
                        "shootingImpactCurve": [ { "time": 0, "value": 0 }, { "time": 1, "value": 1 } ] } ],
        "defaultCameraDataId": "cam" })";
    // Obstacle "o" and enemy "e" have no record in the catalogue, yet the load is expected to
    // succeed: this step reads values and does not match placed ids against catalogue ids.
    const char* level = R"({
        "movementMode": "Sideways", "cameraDataId": "cam", "playerSpawnPositionZ": 7.5, "characterType": "Generic",
        "overrideBonusStage": "Bonus Stage Ramp",
        "gatesData": [ { "id": "g1", "position": [1, 0, 20], "gateType": "FireRate", "operationType": "Divide",
                         "numericalValue": 2.5, "updateOnHit": true, "step": 0.5 } ],
        "obstaclesData": [ { "id": "o", "position": [0, 0, 30], "health": 9, "boosterHeight": 1.5, "dropType": "None" } ],
        "enemiesData": [ { "id": "e", "position": [0, 0, 40], "health": 12.5, "gunId": "none" } ] })";
    // The capture starts before the load so that the last check can prove a clean load logs
    // nothing.
    LogCapture capture;
    LevelsDatabaseLoad load = content_.LoadDatabase(catalogue, {{"one", level}});
    // A fatal check, since the rest of the test reads the loaded database and would add only noise
    // after a failure.
    ASSERT_TRUE(load.Ok()) << load.errors.front().ToString();
    const LevelsDatabase& db = *load.database;

    // Enums by name or by number; the first record of a type wins the type lookup.
    ASSERT_NE(db.GetGateData(GateType::Damage), nullptr);
    EXPECT_EQ(db.GetGateData(GateType::Damage)->GetId(), "g1");
    EXPECT_EQ(db.GetGatesData()[1].GetGateType(), GateType::Damage);
    // A type without a record gives null, not the first gate or a default one.
    EXPECT_EQ(db.GetGateData(GateType::Money), nullptr);
    // Comparing pointers shows that the reference resolves to the library's own template, not
    // merely to one with the same name.
    EXPECT_EQ(db.GetGatesData()[0].GetTemplateObject().Get(), content_.templates.Find("Gate Numerical"));

    const GunData* gun = db.GetGunData("gun");
    ASSERT_NE(gun, nullptr);
    EXPECT_EQ(gun->GetBulletsCount(), 4);
    EXPECT_EQ(gun->GetBulletSpeed(), 15.0f);  // not authored: the construction default
    // The curve has the keys (0, 0) and (1, 1), so evaluating at time 1 lands on the last key and
    // must give its value, 1.
    EXPECT_FLOAT_EQ(gun->GetShootingImpactCurve().Evaluate(1.0f), 1.0f);
    EXPECT_EQ(db.GetGunData("missing"), nullptr);
    EXPECT_EQ(db.GetCameraData("cam")->GetFov(), 55.0f);
    // The camera record has no followOffset, so this is the value the record is constructed with.
    EXPECT_EQ(db.GetCameraData("cam")->GetFollowOffset(), Vec3(0, 20, -20));

    ASSERT_EQ(db.GetLevels().size(), 1u);
    const LevelData& one = db.GetLevels()[0];
    // The path is put together from the folder label "test", the level name "one" and the ".json"
    // ending.
    EXPECT_EQ(one.GetSourceFile(), "test/one.json");
    EXPECT_EQ(one.GetMovementMode(), MovementModeType::Sideways);
    EXPECT_EQ(one.GetCharacterType(), CharacterType::Generic);
    // The level has no rewardAmount. The bad-value test below relies on the same default of 20.
    EXPECT_EQ(one.GetRewardAmount(), 20);
    EXPECT_EQ(one.GetOverrideBonusStage().Get(), content_.templates.Find("Bonus Stage Ramp"));
    // at() throws on an empty list, so a list that failed to load ends the test with an exception
    // instead of a read past its end.
    const GateLevelData& gate = one.GetGatesData().at(0);
    EXPECT_EQ(gate.GetPosition(), Vec3(1, 0, 20));
    EXPECT_EQ(gate.GetOperationType(), OperationType::Divide);
    EXPECT_EQ(gate.GetStep(), 0.5f);
    EXPECT_TRUE(gate.GetUpdateOnHit());
    const ObstacleLevelData& obstacle = one.GetObstaclesData().at(0);
    EXPECT_EQ(obstacle.GetHealth(), 9);
    EXPECT_EQ(obstacle.GetDropType(), DropableItemType::None);
    // dropItemsCount is absent here and defaults to 1, even though the drop type is None.
    EXPECT_EQ(obstacle.GetDropItemsCount(), 1);
    EXPECT_EQ(one.GetEnemiesData().at(0).GetHealth(), 12.5f);
    // "none" matches no gun in the catalogue, but it is kept as plain text and raises no error.
    EXPECT_EQ(one.GetEnemiesData().at(0).GetGunId(), "none");
    EXPECT_TRUE(capture.Entries().empty());
}

// Every authored field reaches its own accessor: one record of each kind with every field off
// its default, so that a misnamed or swapped member in a record's field table shows.
TEST_F(LevelsDatabaseLoaderTest, EveryAuthoredFieldReachesItsAccessor) {
    // Neighbouring numbers differ on purpose. The gun's run from 2 to 9 in field order, the spawn
    // and offset defaults from 1 to 4, and the camera's two offsets share no component, so two
    // swapped fields cannot both read back correctly.
    const char* catalogue = R"({
        "levels": ["one"],
        "cameraData": [ { "id": "cam", "followOffset": [1, 2, 3], "objectOffset": [4, 5, 6], "fov": 30,
                          "isMovingSideways": true } ],
        "boostersData": [ { "id": "b", "templateObject": "Booster Numerical", "boosterType": "Range", "isNumerical": true,
                            "previewImage": "b.png" } ],
        "obstaclesData": [ { "id": "o", "templateObject": "Obstacle Crate", "defaultHealth": 7, "defaultBoosterHeight": 2,
                             "obstacleLengthAlongZ": 3 } ],
        "enemiesData": [ { "id": "e", "templateObject": "Enemy Soldier" } ],
        "roadsData": [ { "id": "r", "templateObject": "Road Straight", "lengthAlongZ": 40, "roadWidth": 6 } ],
        "environmentData": [ { "id": "env", "templateObject": "Road Straight", "lengthAlongZ": 12 } ],
        "gatesData": [ { "id": "g", "templateObject": "Gate Numerical", "gateType": "Money", "isNumerical": true,
                         "previewImage": "g.png" } ],
        "charactersData": [ { "id": "c", "templateObject": "Character Soldier", "characterType": "Generic",
                              "isDefault": true, "isGunLocked": true, "lockedGunId": "gun", "previewSprite": "c.png",
                              "shootingImpactType": "Both", "displayName": "Soldier" } ],
        "gunsData": [ { "id": "gun", "templateObject": "Gun Rifle", "isDefault": true, "fireRateMultiplier": 2,
                        "damageMultiplier": 3, "bulletRangeMultiplier": 4, "bulletSpeed": 5, "bulletsCount": 6,
                        "spread": 7, "previewSprite": "gun.png", "poseAnimation": "Aim", "shootingImpactDistance": 8,
                        "shootingImpactDuration": 9, "displayName": "Rifle" } ],
        "bonusStages": [ { "id": "bonus", "templateObject": "Bonus Stage Ramp" } ],
        "defaultEnvironmentSpawnPositionZ": 1, "defaultPlayerSpawnPositionZ": 2, "defaultContentSpawnPositionZ": 3,
        "defaultContentOffsetZ": 4, "defaultCameraDataId": "cam" })";
    // dropCurrencyType is given as 0 and the enemy's dropItemsCount as 0, so the test also covers
    // zeros that were written down, as opposed to keys that are absent.
    const char* level = R"({
        "note": "all", "rewardCurrency": "Money", "rewardAmount": 35,
        "boostersData": [ { "id": "b", "position": [1, 0, 2], "boosterType": "GiveWeapon", "operationType": "Minus",
                            "numericalValue": 3, "explicitId": "gun", "charactersAmount": 2 } ],
        "gatesData": [ { "id": "g", "position": [0, 0, 1], "explicitId": "c", "charactersAmount": 3 } ],
        "obstaclesData": [ { "id": "o", "position": [0, 0, 3], "dropType": "Heal", "dropCurrencyType": 0,
                             "dropItemsCount": 4, "dropItemValue": 2.5 } ],
        "enemiesData": [ { "id": "e", "position": [0, 0, 4], "damage": 2, "fireRate": 0.5, "gunId": "gun",
                           "dropItemsCount": 0 } ],
        "finishLevelData": [ { "id": "f", "position": [0, 0, 5] } ],
        "roadsData": [ { "id": "r", "position": [0, 0, 6] } ],
        "environmentLevelData": [ { "id": "env", "position": [0, 0, 7] } ] })";
    LogCapture capture;
    LevelsDatabaseLoad load = content_.LoadDatabase(catalogue, {{"one", level}});
    ASSERT_TRUE(load.Ok()) << load.errors.front().ToString();
    const LevelsDatabase& db = *load.database;

    const CameraData& camera = db.GetCameraData().at(0);
    EXPECT_EQ(camera.GetObjectOffset(), Vec3(4, 5, 6));
    EXPECT_EQ(camera.GetFov(), 30.0f);
    EXPECT_TRUE(camera.IsMovingSideways());
    const BoosterData& booster = db.GetBoostersData().at(0);
    EXPECT_EQ(booster.GetBoosterType(), BoosterType::Range);
    EXPECT_TRUE(booster.IsNumerical());
    EXPECT_EQ(booster.GetPreviewImage(), "b.png");
    const ObstacleData& obstacle = db.GetObstaclesData().at(0);
    EXPECT_EQ(obstacle.GetDefaultHealth(), 7);
    EXPECT_EQ(obstacle.GetDefaultBoosterHeight(), 2.0f);
    EXPECT_EQ(obstacle.GetObstacleLengthAlongZ(), 3.0f);
    // An enemy record has just an id and a template here, so the resolved template is what there
    // is to compare.
    EXPECT_EQ(db.GetEnemiesData().at(0).GetTemplateObject().Get(), content_.templates.Find("Enemy Soldier"));
    EXPECT_EQ(db.GetRoadsData().at(0).GetLengthAlongZ(), 40.0f);
    EXPECT_EQ(db.GetRoadsData().at(0).GetRoadWidth(), 6.0f);
    // The environment record uses the same template as the road, so the lengths 12 and 40 are what
    // tell the two lists apart.
    EXPECT_EQ(db.GetEnvironmentData().at(0).GetLengthAlongZ(), 12.0f);
    EXPECT_EQ(db.GetGatesData().at(0).GetGateType(), GateType::Money);
    EXPECT_EQ(db.GetGatesData().at(0).GetPreviewImage(), "g.png");
    const CharacterData& character = db.GetCharactersData().at(0);
    EXPECT_EQ(character.GetCharacterType(), CharacterType::Generic);
    // Both flags are set to true in the catalogue, and one that was not read would make the whole
    // condition false.
    EXPECT_TRUE(character.IsDefault() && character.IsGunLocked());
    EXPECT_EQ(character.GetLockedGunId(), "gun");
    EXPECT_EQ(character.GetPreviewSprite(), "c.png");
    EXPECT_EQ(character.GetShootingImpactType(), ShootingImpactType::Both);
    EXPECT_EQ(character.GetDisplayName(), "Soldier");
    const GunData& gun = db.GetGunsData().at(0);
    // The order must follow the catalogue's numbers 2 to 9, because the loop below derives the
    // expected value from the index. The bullet count is an int and is cast so that it can share
    // the array; 6 is exact as a float.
    const float gunValues[] = {gun.GetFireRateMultiplier(), gun.GetDamageMultiplier(), gun.GetBulletRangeMultiplier(),
                               gun.GetBulletSpeed(),        static_cast<float>(gun.GetBulletsCount()),
                               gun.GetSpread(),             gun.GetShootingImpactDistance(),
                               gun.GetShootingImpactDuration()};
    // Index 0 must hold 2 and index 7 must hold 9. For example, bulletSpeed sits at index 3 and
    // was written as 5. On a failure the index is printed, which names the field that went wrong.
    for (size_t i = 0; i < std::size(gunValues); ++i) EXPECT_EQ(gunValues[i], static_cast<float>(i + 2)) << i;
    EXPECT_EQ(gun.GetPreviewSprite(), "gun.png");
    EXPECT_EQ(gun.GetPoseAnimation(), "Aim");
    EXPECT_EQ(gun.GetDisplayName(), "Rifle");
    EXPECT_EQ(db.GetBonusStages().at(0).GetId(), "bonus");
    EXPECT_EQ(db.GetDefaultEnvironmentSpawnPositionZ(), 1.0f);
    EXPECT_EQ(db.GetDefaultPlayerSpawnPositionZ(), 2.0f);
    EXPECT_EQ(db.GetDefaultContentSpawnPositionZ(), 3.0f);
    EXPECT_EQ(db.GetDefaultContentOffsetZ(), 4.0f);
    EXPECT_EQ(db.GetDefaultCameraDataId(), "cam");

    const LevelData& one = db.GetLevels().at(0);
    EXPECT_EQ(one.GetRewardAmount(), 35);
    const BoosterLevelData& placedBooster = one.GetBoostersData().at(0);
    EXPECT_EQ(placedBooster.GetPosition(), Vec3(1, 0, 2));
    // The catalogue's booster "b" is of type Range while the placed one says GiveWeapon. The
    // placed record keeps its own type and does not take the catalogue's.
    EXPECT_EQ(placedBooster.GetBoosterType(), BoosterType::GiveWeapon);
    EXPECT_EQ(placedBooster.GetOperationType(), OperationType::Minus);
    EXPECT_EQ(placedBooster.GetNumericalValue(), 3.0f);
    EXPECT_EQ(placedBooster.GetExplicitId(), "gun");
    EXPECT_EQ(placedBooster.GetCharactersAmount(), 2);
    EXPECT_EQ(one.GetGatesData().at(0).GetExplicitId(), "c");
    EXPECT_EQ(one.GetGatesData().at(0).GetCharactersAmount(), 3);
    const ObstacleLevelData& placedObstacle = one.GetObstaclesData().at(0);
    EXPECT_EQ(placedObstacle.GetDropType(), DropableItemType::Heal);
    // The level wrote 0, which is a declared value of CurrencyType and reads as Money.
    EXPECT_EQ(placedObstacle.GetDropCurrencyType(), CurrencyType::Money);
    EXPECT_EQ(placedObstacle.GetDropItemsCount(), 4);
    EXPECT_EQ(placedObstacle.GetDropItemValue(), 2.5f);
    const EnemyLevelData& enemy = one.GetEnemiesData().at(0);
    EXPECT_EQ(enemy.GetDamage(), 2.0f);
    EXPECT_EQ(enemy.GetFireRate(), 0.5f);
    EXPECT_EQ(enemy.GetGunId(), "gun");
    // A written zero is read as zero and is not treated as a missing key.
    EXPECT_EQ(enemy.GetDropItemsCount(), 0);
    // The finish, the road and the environment piece are placed at z 5, 6 and 7, so records that
    // landed in the wrong list would show.
    EXPECT_EQ(one.GetFinishLevelData().at(0).GetPosition(), Vec3(0, 0, 5));
    EXPECT_EQ(one.GetRoadsData().at(0).GetPosition(), Vec3(0, 0, 6));
    EXPECT_EQ(one.GetEnvironmentLevelData().at(0).GetId(), "env");
}

// Each broken value is reported with its file and record path; the value keeps its default and
// the rest of the file still loads.
TEST_F(LevelsDatabaseLoaderTest, ReportsBadValuesWithFileAndPathAndReadsTheRest) {
    // The cases cover wrong JSON types, a number too large, unknown enum names and numbers,
    // unknown fields and an unknown template. 3000000000 is above 2147483647, the top of int32,
    // and must be refused, not wrapped. Movement mode 0 is refused because an enum number has to
    // be one of the declared values.
    struct Case {
        const char* levelField;  // one more field of the level "one"
        const char* expected;
    } cases[] = {
        {R"("rewardAmount": "lots")", "test/one.json: /rewardAmount: expected a whole number (int32), got \"lots\""},
        {R"("rewardAmount": 3000000000)", "test/one.json: /rewardAmount: 3000000000 is out of range for int32"},
        {R"("movementMode": "Flying")",
         "test/one.json: /movementMode: unknown value \"Flying\" of MovementModeType (expected one of Classic, Sideways)"},
        {R"("movementMode": 0)",
         "test/one.json: /movementMode: 0 is not a value of MovementModeType (expected one of Classic, Sideways)"},
        {R"("roadData": [])", "test/one.json: /roadData: unknown field \"roadData\" of LevelData"},
        {R"("gatesData": [ { "id": "g", "position": [1, 2] } ])",
         "test/one.json: /gatesData/0/position: expected Vec3 [x, y, z], got [1,2]"},
        {R"("gatesData": [ { "id": "g", "colour": 1 } ])",
         "test/one.json: /gatesData/0/colour: unknown field \"colour\" of GateLevelData"},
        {R"("gatesData": [ 7 ])", "test/one.json: /gatesData/0: expected an object (GateLevelData), got 7"},
        {R"("overrideBonusStage": "Nope")", "test/one.json: /overrideBonusStage: unknown template \"Nope\""},
        {R"("playerSpawnPositionZ": true)", "test/one.json: /playerSpawnPositionZ: expected a number (float), got true"},
        {R"("obstaclesData": [ { "id": "o", "dropType": "Gold" } ])",
         "test/one.json: /obstaclesData/0/dropType: unknown value \"Gold\" of DropableItemType (expected one of None, "
         "Money, Heal)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelField);
        // The prefix ends in a comma and the closing brace is added here, so a case must be
        // exactly one field without a comma of its own. The first case becomes { "cameraDataId":
        // "cam", "roadsData": [ { "id": "r" } ], "rewardAmount": "lots"}. The good fields let the
        // checks below show that the rest of the level was read.
        std::string level = std::string(R"({ "cameraDataId": "cam", "roadsData": [ { "id": "r" } ], )") + c.levelField + "}";
        // A new capture per case, so that a message logged for an earlier case cannot satisfy this
        // one.
        LogCapture capture;
        LevelsDatabaseLoad load = content_.LoadDatabase(R"({ "levels": ["one"] })", {{"one", level}});
        // Exactly one error: the mistake must not set off others, and the ids "cam" and "r", which
        // the catalogue lacks, are not reported either.
        ASSERT_EQ(load.errors.size(), 1u);
        EXPECT_EQ(load.errors[0].ToString(), c.expected);
        // The same text must reach the log as well as the returned list.
        EXPECT_TRUE(capture.Contains(c.expected));
        const LevelData& one = load.database->GetLevels().at(0);
        EXPECT_EQ(one.GetCameraDataId(), "cam");
        EXPECT_EQ(one.GetRoadsData().size(), 1u);
        // In the two rewardAmount cases this shows that the refused value left the default alone;
        // in the others the key is absent.
        EXPECT_EQ(one.GetRewardAmount(), 20);
    }
}

// A mistake in one element of a list leaves the others, at the indices they have in the file;
// an unknown template keeps its name, so that the checks can tell it from no template at all.
TEST_F(LevelsDatabaseLoaderTest, ListElementsKeepTheirPlaceAroundAMistake) {
    // The misspelt template comes first, so the good record after it proves that reading went on
    // and that it stayed at index 1.
    const char* catalogue = R"({ "levels": ["one"],
        "obstaclesData": [ { "id": "typo", "templateObject": "Obstacle Crat" },
                           { "id": "crate", "templateObject": "Obstacle Crate", "defaultHealth": 3 } ] })";
    // Gate 0 is not an object, gate 1 has one bad field after a good one, and gate 2 is sound.
    // Together they cover losing a record, losing a single field and losing nothing.
    const char* level = R"({ "gatesData": [ 7, { "id": "g", "position": [1, 2, 3], "charactersAmount": 1.5 },
                                            { "id": "h", "numericalValue": 4 } ] })";
    LogCapture capture;
    LevelsDatabaseLoad load = content_.LoadDatabase(catalogue, {{"one", level}});
    // The catalogue's error comes first, then the level's in list order, so the indices used below
    // are fixed.
    ASSERT_EQ(load.errors.size(), 3u);
    EXPECT_EQ(load.errors[0].ToString(), "test/LevelsDatabase.json: /obstaclesData/0/templateObject: unknown template \"Obstacle Crat\"");
    EXPECT_EQ(load.errors[1].ToString(), "test/one.json: /gatesData/0: expected an object (GateLevelData), got 7");
    EXPECT_EQ(load.errors[2].ToString(), "test/one.json: /gatesData/1/charactersAmount: expected a whole number (int32), got 1.5");

    const auto& obstacles = load.database->GetObstaclesData();
    ASSERT_EQ(obstacles.size(), 2u);
    EXPECT_EQ(obstacles[0].GetTemplateObject().GetName(), "Obstacle Crat");
    // The name survives while the template pointer is null. Both have to be looked at to tell a
    // misspelt name from an empty one.
    EXPECT_EQ(obstacles[0].GetTemplateObject().Get(), nullptr);
    EXPECT_EQ(obstacles[1].GetDefaultHealth(), 3);

    const auto& gates = load.database->GetLevels().at(0).GetGatesData();
    ASSERT_EQ(gates.size(), 3u);
    EXPECT_EQ(gates[0].GetId(), "");  // not an object: a default record holds its place
    EXPECT_EQ(gates[1].GetPosition(), Vec3(1, 2, 3));
    // 1.5 is refused, not rounded to 1 or 2, so the count stays at its default of 0, while the
    // position in the same record was kept.
    EXPECT_EQ(gates[1].GetCharactersAmount(), 0);
    EXPECT_EQ(gates[2].GetNumericalValue(), 4.0f);
}

// A level that cannot be read stays in the list, so later levels keep their numbers.
TEST_F(LevelsDatabaseLoaderTest, UnreadableLevelsKeepTheirPlaceInPlayOrder) {
    LogCapture capture;
    // Five of the six entries fail, each in its own way: broken JSON, a name with forbidden
    // characters, a level the source does not have, an entry that is not a string, and JSON that
    // is a list. The good one comes last, so its index shows whether a failed entry was dropped.
    LevelsDatabaseLoad load =
        content_.LoadDatabase(R"({ "levels": ["broken", "../../etc/passwd", "missing", 5, "list", "good"] })",
                              {{"broken", "{ \"note\": "}, {"list", "[]"}, {"good", R"({ "rewardAmount": 5 })"}});
    const auto& levels = load.database->GetLevels();
    ASSERT_EQ(levels.size(), 6u);
    // The failed entries hold indices 0 to 4 as unreadable levels.
    for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(levels[i].IsReadable()) << i;
    EXPECT_TRUE(levels[5].IsReadable());
    EXPECT_EQ(levels[5].GetRewardAmount(), 5);

    // The catalogue's problems first, then each level file's in play order.
    ASSERT_EQ(load.errors.size(), 5u);
    // The name never becomes a path.
    EXPECT_EQ(load.errors[0].ToString(), "test/LevelsDatabase.json: /levels/1: expected a level name (letters, digits, "
                                         "spaces, '-' and '_'), got \"../../etc/passwd\"");
    // The number 5 is not turned into the name "5". Entries 1 and 3 fail in the catalogue itself
    // and are reported there, so no level file error follows for them.
    EXPECT_EQ(load.errors[1].ToString(), "test/LevelsDatabase.json: /levels/3: expected a string, got 5");
    EXPECT_EQ(load.errors[2].file, "test/broken.json");
    // rfind with start 0 can match only at the beginning, so this tests for a prefix. The
    // remaining text is checked just for the line number, which leaves the parser's own wording
    // free to change.
    EXPECT_EQ(load.errors[2].message.rfind("malformed JSON: ", 0), 0u) << load.errors[2].message;
    EXPECT_NE(load.errors[2].message.find("line 1"), std::string::npos) << load.errors[2].message;
    // The reason comes from the source callback in LevelTestWorld::LoadDatabase, and the path "/"
    // stands for the whole document.
    EXPECT_EQ(load.errors[3].ToString(), "test/missing.json: /: cannot read the file");
    // "[]" is valid JSON, so it gets past the parser and fails on its shape instead.
    EXPECT_EQ(load.errors[4].ToString(), "test/list.json: /: expected an object (LevelData), got an empty list");
}

// Covers a catalogue that does not parse and one that parses to the wrong kind of value.
TEST_F(LevelsDatabaseLoaderTest, MalformedCatalogueGivesAnEmptyDatabase) {
    LogCapture capture;
    LevelsDatabaseLoad load = content_.LoadDatabase("[1, 2");
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors[0].file, "test/LevelsDatabase.json");
    // The database pointer is set even after a failed load, so callers can read an empty level
    // list without a null check.
    EXPECT_TRUE(load.database->GetLevels().empty());

    load = content_.LoadDatabase("[]");
    ASSERT_EQ(load.errors.size(), 1u);
    EXPECT_EQ(load.errors[0].ToString(), "test/LevelsDatabase.json: /: expected an object (LevelsDatabase), got an empty list");
}

}  // namespace
}  // namespace Lumora
