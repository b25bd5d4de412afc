/*
 * Pins down the values that level, drop, camera, gun and database records hold straight after
 * default construction, and which drop types count as money. Records are built on the stack and
 * read back through their getters, with no content file loaded. The expected values are literals,
 * so a changed default in a record has to be changed here as well.
 */
#include "game/records/CameraData.h"
#include "game/records/ContentData.h"
#include "game/records/LevelData.h"
#include "game/records/LevelsDatabase.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

TEST(LevelRecordsTest, ConstructionDefaults) {
    LevelData level;
    EXPECT_EQ(level.GetMovementMode(), MovementModeType::Classic);
    EXPECT_EQ(level.GetRewardCurrency(), CurrencyType::Money);
    EXPECT_EQ(level.GetRewardAmount(), 20);
    EXPECT_EQ(level.GetCharacterType(), CharacterType::Humanoid);
    EXPECT_TRUE(level.GetOverrideBonusStage().IsEmpty());
    EXPECT_TRUE(level.GetGatesData().empty() && level.GetBoostersData().empty() && level.GetObstaclesData().empty() &&
                level.GetEnemiesData().empty() && level.GetFinishLevelData().empty() && level.GetRoadsData().empty() &&
                level.GetEnvironmentLevelData().empty());

    // Destructible elements drop one item of value 0 of money unless authored otherwise.
    ObstacleLevelData obstacle;
    EnemyLevelData enemy;
    // The casts give the braced list a single element type, which a range-for over such a list
    // needs, and let one set of checks cover both kinds through their shared base.
    for (const AbstractLevelDataWithDrop* drop : {static_cast<const AbstractLevelDataWithDrop*>(&obstacle),
                                                  static_cast<const AbstractLevelDataWithDrop*>(&enemy)}) {
        EXPECT_EQ(drop->GetDropType(), DropableItemType::Money);
        EXPECT_EQ(drop->GetDropCurrencyType(), CurrencyType::Money);
        EXPECT_EQ(drop->GetDropItemsCount(), 1);
        EXPECT_EQ(drop->GetDropItemValue(), 0.0f);
    }

    CameraData camera;
    EXPECT_EQ(camera.GetFollowOffset(), Vec3(0, 20, -20));
    EXPECT_EQ(camera.GetObjectOffset(), Vec3(0, 0, 7));
    EXPECT_EQ(camera.GetFov(), 40.0f);
    EXPECT_FALSE(camera.IsMovingSideways());

    GunData gun;
    EXPECT_EQ(gun.GetFireRateMultiplier(), 1.0f);
    EXPECT_EQ(gun.GetDamageMultiplier(), 1.0f);
    EXPECT_EQ(gun.GetBulletRangeMultiplier(), 1.0f);
    EXPECT_EQ(gun.GetBulletSpeed(), 15.0f);
    EXPECT_EQ(gun.GetBulletsCount(), 1);
    EXPECT_EQ(gun.GetSpread(), 0.0f);
    // 0.1 has no exact binary form, so these two compare within a few units in the last place,
    // while the whole numbers above are exact.
    EXPECT_FLOAT_EQ(gun.GetShootingImpactDistance(), 0.1f);
    EXPECT_FLOAT_EQ(gun.GetShootingImpactDuration(), 0.1f);

    LevelsDatabase database;
    EXPECT_EQ(database.GetDefaultPlayerSpawnPositionZ(), 5.0f);
    EXPECT_EQ(database.GetDefaultContentSpawnPositionZ(), 15.0f);
    EXPECT_EQ(database.GetDefaultContentOffsetZ(), 10.0f);
    EXPECT_EQ(database.GetDefaultCameraDataId(), "default_camera");
}

TEST(LevelRecordsTest, IsMoneyTypeOnlyForMoneyDrops) {
    struct Case {
        DropableItemType type;
        bool money;
    } cases[] = {{DropableItemType::Money, true}, {DropableItemType::Heal, false}, {DropableItemType::None, false}};
    for (const Case& c : cases) {
        // A fresh obstacle starts as a money drop, so the Heal and None cases also prove that
        // SetDropType replaced the default.
        ObstacleLevelData obstacle;
        obstacle.SetDropType(c.type);
        EXPECT_EQ(obstacle.IsMoneyType(), c.money) << static_cast<int>(c.type);
    }
}

}  // namespace
}  // namespace Lumora
