/*
 * Checks drawing from a weighted list, first with chosen draw values through ItemAt, then with
 * seeded generators through GetRandomItem, and finally through the generation settings that pick
 * drops from such lists. A list reads the caller's item vector in place, so the vector has to
 * outlive it and later additions count at once. Settings need InitDropWeightedList before their
 * authored drops can be drawn; loading a settings file does that step itself.
 */
#include "game/records/LevelGenerationSettings.h"
#include "game/records/WeightedList.h"
#include "platform/log/Log.h"
#include "platform/time/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Lumora {
namespace {

// Each item's value is its own position, so a drawn value can be compared with, or used as, an
// index.
WeightedList<int>::Items MakeItems(std::initializer_list<float> weights) {
    WeightedList<int>::Items items;
    int index = 0;
    for (float weight : weights) items.emplace_back(weight, index++);
    return items;
}

TEST(WeightedListTest, DrawSelectsTheFirstItemWhoseRunningSumReachesIt) {
    struct Case {
        std::initializer_list<float> weights;
        float r;
        int expected;
    } cases[] = {
        {{1, 3}, 1.0f, 0},     // 1 <= 1
        {{1, 3}, 1.01f, 1},
        {{1, 3}, 4.0f, 1},
        {{0, 1}, 0.0f, 0},     // a weightless first item only for a draw of exactly 0
        {{0, 1}, 0.001f, 1},
        {{2, 0, 2}, 2.5f, 2},  // a weightless middle item is never drawn
        {{1, 1}, 2.5f, 0},     // a draw past the sum (rounding) gives the first item
    };
    // The running sums decide each case. For {2, 0, 2} they are 2, 2 and 4: a draw of 2.5 passes
    // the first two and stops at item 2. Item 1 has the same sum as item 0, so whatever would
    // reach it has already been taken by item 0.
    for (const Case& c : cases) {
        WeightedList<int>::Items items = MakeItems(c.weights);
        WeightedList<int> list(items);
        // A fatal check, because the next line dereferences the result.
        ASSERT_NE(list.ItemAt(c.r), nullptr);
        EXPECT_EQ(*list.ItemAt(c.r), c.expected) << "r = " << c.r;
    }
}

TEST(WeightedListTest, PicksFollowTheWeightsAndTheSeed) {
    struct Case {
        std::initializer_list<float> weights;
        uint64_t seed;
    } cases[] = {{{2, 2}, 1}, {{2, 2}, 99}, {{1, 3}, 7}, {{5, 0, 5}, 3}, {{0.1f, 0.3f, 0.6f}, 42}};
    // With this many picks the standard deviation of an item's share is at most about 0.0035, so
    // the tolerance of 0.02 leaves wide room for chance. For weights {1, 3}, item 0 is expected
    // 5000 times, and 4600 to 5400 passes.
    constexpr int kPicks = 20000;
    for (const Case& c : cases) {
        WeightedList<int>::Items items = MakeItems(c.weights);
        WeightedList<int> list(items);
        std::vector<int> counts(items.size(), 0);
        Random random(c.seed);
        // The picked value indexes counts directly, which works because MakeItems numbers the
        // items from 0.
        for (int i = 0; i < kPicks; ++i) ++counts[*list.GetRandomItem(random)];
        for (size_t i = 0; i < items.size(); ++i) {
            double expected = items[i].Weight() / list.TotalWeight();
            EXPECT_NEAR(counts[i] / double(kPicks), expected, 0.02) << "seed " << c.seed << " item " << i;
        }
        // The same seed gives the same picks.
        Random first(c.seed);
        // Both generators are new, since the one above has already been advanced by the 20000
        // picks.
        Random second(c.seed);
        for (int i = 0; i < 50; ++i) EXPECT_EQ(*list.GetRandomItem(first), *list.GetRandomItem(second));
    }
}

TEST(WeightedListTest, EmptyAndWeightlessListsAreReported) {
    Random random(1);
    LogCapture capture;
    WeightedList<int> empty;
    EXPECT_EQ(empty.GetRandomItem(random), nullptr);
    EXPECT_TRUE(capture.Contains("Weighted list can't be empty"));

    // Only an empty list gives null. A list whose weights add up to zero or less still gives its
    // first item, together with a log message; the negative case below has a total of -3.
    WeightedList<int>::Items zeros = MakeItems({0, 0, 0});
    EXPECT_EQ(*WeightedList<int>(zeros).GetRandomItem(random), 0);
    EXPECT_TRUE(capture.Contains("All weights are 0. Returning element with index 0."));

    WeightedList<int>::Items negative = MakeItems({-1, -2});
    EXPECT_EQ(*WeightedList<int>(negative).GetRandomItem(random), 0);
    EXPECT_TRUE(capture.ContainsSubstring("negative total weight"));
}

TEST(WeightedListTest, UsesTheGivenListInPlace) {
    WeightedList<int>::Items items = MakeItems({1});
    WeightedList<int> list(items);
    // The item is added after the list was built, and the append may move the vector's storage, so
    // the list must refer to the vector itself and not to its elements. The total becomes 1 + 3 =
    // 4, and a draw of 2 passes the first sum of 1 and lands on the new item.
    items.emplace_back(3.0f, 7);
    EXPECT_EQ(list.TotalWeight(), 4.0f);
    EXPECT_EQ(*list.ItemAt(2.0f), 7);
    WeightedItem<int> fresh;
    EXPECT_EQ(fresh.Weight(), 1.0f);
}

TEST(GenerationSettingsTest, DropPicks) {
    Random random(5);
    ObstacleGenerationSettings obstacle;
    obstacle.InitDropWeightedList();
    // With no drops authored an obstacle still returns settings, of type None with counts of 1,
    // where the enemy below returns no value once its list is built.
    DropSettings none = obstacle.GetRandomDropSettings(random);
    EXPECT_EQ(none.dropType, DropableItemType::None);
    EXPECT_EQ(none.dropItemsCount.firstValue, 1);
    EXPECT_EQ(none.dropItemValue.secondValue, 1);

    DropSettings heal;
    heal.dropType = DropableItemType::Heal;
    // Added after InitDropWeightedList and drawn without building again, because the list sees the
    // vector it was built on.
    obstacle.dropSettings.emplace_back(1.0f, heal);
    EXPECT_EQ(obstacle.GetRandomDropSettings(random).dropType, DropableItemType::Heal);
    // A copy does not point into the original's list until it builds its own.
    ObstacleGenerationSettings copy = obstacle;
    EXPECT_EQ(copy.GetRandomDropSettings(random).dropType, DropableItemType::None);
    copy.InitDropWeightedList();
    EXPECT_EQ(copy.GetRandomDropSettings(random).dropType, DropableItemType::Heal);

    EnemyGenerationSettings enemy;
    ASSERT_TRUE(enemy.GetRandomDropSettings(random).has_value());  // not built: a default drop
    enemy.InitDropWeightedList();
    LogCapture capture;
    EXPECT_FALSE(enemy.GetRandomDropSettings(random).has_value());
    EXPECT_TRUE(capture.Contains("Weighted list can't be empty"));

    LevelGeneratorDatabase settings;
    EXPECT_EQ(settings.linesAmount, 0);
    EXPECT_TRUE(settings.NoSingleElementsPerLile());
    EXPECT_EQ(ExplicitGateAndBoosterSettings{}.explicitAmount, 1);
}

TEST(GenerationSettingsTest, LoadsASettingsFileAndReportsMistakes) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "generation-settings";
    std::filesystem::create_directories(folder);
    const std::filesystem::path good = folder / "good.json";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before it is loaded.
    std::ofstream(good) << R"({ "linesAmount": 6, "singleElementPerLineChance": 2, "singleItemSpawnPositionType": "Center",
        "overrideLineOffset": { "enabled": true, "value": 12 },
        "obstacleGenerationSettings": [ { "weight": 2, "item": { "obstacleId": "obstacle_crate",
            "obstacleHealth": { "firstValue": 3, "secondValue": 6 },
            "dropSettings": [ { "weight": 1, "item": { "dropType": "Money", "dropItemValue": { "firstValue": 2, "secondValue": 2 } } } ] } } ],
        "roadType": "road_straight" })";
    std::vector<ContentError> errors;
    std::optional<LevelGeneratorDatabase> settings = LoadLevelGeneratorDatabase(good, errors);
    ASSERT_TRUE(settings.has_value());
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(settings->linesAmount, 6);
    EXPECT_EQ(settings->singleItemSpawnPositionType, EditorSingleItemPerLinePositionType::Center);
    EXPECT_TRUE(settings->overrideLineOffset.enabled);
    // Fatal, because the lines below index element 0.
    ASSERT_EQ(settings->obstacleGenerationSettings.size(), 1u);
    EXPECT_EQ(settings->obstacleGenerationSettings[0].Weight(), 2.0f);
    Random random(3);
    // The drop lists are built by the load.
    EXPECT_EQ(settings->obstacleGenerationSettings[0].Item().GetRandomDropSettings(random).dropType, DropableItemType::Money);

    const std::filesystem::path bad = folder / "bad.json";
    // Two separate mistakes: text where a number belongs and a misspelled key. The errors vector
    // was checked to be empty after the good load, so the two or more entries expected below come
    // from this file.
    std::ofstream(bad) << R"({ "linesAmount": "many", "gatesChanse": 1 })";
    LogCapture capture;
    EXPECT_FALSE(LoadLevelGeneratorDatabase(bad, errors).has_value());
    EXPECT_GE(errors.size(), 2u);
    EXPECT_TRUE(capture.ContainsSubstring("bad.json"));
}

}  // namespace
}  // namespace Lumora
