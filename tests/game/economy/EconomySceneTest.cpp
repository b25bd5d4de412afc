#include "../flow-spine/GameFlowFixture.h"

#include "game/economy/CurrencyController.h"
#include "game/flow/GameController.h"
#include "game/economy/UpgradesController.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace Lumora::Testing {
namespace {

using EconomySceneTest = GameFlowFixture;

// The Game scene brings the money up before the game controller sets up the upgrades, and the
// squad's three stats are there with the shipped stage 0 on a first launch.
TEST_F(EconomySceneTest, TheGameSceneBringsUpMoneyAndTheShippedUpgrades) {
    LogCapture capture;
    Launch();
    ASSERT_TRUE(CurrencyController::IsInitialized());
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 0);
    for (UpgradeType type : {UpgradeType::Damage, UpgradeType::FireRate, UpgradeType::PlayerHealth}) {
        FloatUpgrade* upgrade = UpgradesController::GetUpgrade<FloatUpgrade>(type);
        ASSERT_NE(upgrade, nullptr) << UpgradeTypeName(type);
        EXPECT_EQ(upgrade->UpgradeLevel(), 0);
        EXPECT_GT(upgrade->UpgradesCount(), 1);
    }
    EXPECT_FALSE(capture.ContainsSubstring("[Perks]"));
    EXPECT_FALSE(capture.ContainsSubstring("[Currency Syste]"));
    EXPECT_FALSE(capture.ContainsSubstring("economy/"));  // no content problem

    CurrencyController::Add(CurrencyType::Money, 75);
    ASSERT_TRUE(UpgradesController::BuyNextStage(*UpgradesController::GetUpgradeByType(UpgradeType::Damage)));
    Frames(2);
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 25);
}

constexpr UpgradeType kSquadUpgrades[] = {UpgradeType::Damage, UpgradeType::FireRate, UpgradeType::PlayerHealth};

std::map<UpgradeType, int32_t> SavedLevels() {
    std::map<UpgradeType, int32_t> levels;
    for (UpgradeType type : kSquadUpgrades) {
        levels[type] = SaveController::GetSaveObject<UpgradeSavableObject>(UpgradesController::SaveName(type))->upgradeLevel;
    }
    return levels;
}

// A mistake in the upgrades file is the designer's, never the player's: the stages bought stay
// in the save while the game plays on the built-in values, and come back with the mended file.
TEST_F(EconomySceneTest, AnUnreadableUpgradesFileKeepsTheStagesThePlayerBought) {
    const std::map<UpgradeType, int32_t> bought = {
        {UpgradeType::Damage, 3}, {UpgradeType::FireRate, 3}, {UpgradeType::PlayerHealth, 2}};
    Launch();
    for (const auto& [type, level] : bought) UpgradesController::GetUpgradeByType(type)->SetUpgradeLevel(level);
    Frames(2);

    editContent = [](const std::filesystem::path& content) {
        std::ofstream(content / "economy" / "Upgrades.json") << "{ \"upgrades\": [";
    };
    {
        LogCapture capture;
        Relaunch();
        EXPECT_TRUE(capture.ContainsSubstring("the built-in ones (nothing to buy) are used"));
        GameController::StartLevel();  // the squad reads its stats
        Frames(30);
        EXPECT_FALSE(capture.Contains("[Perks]: Perk level is out of range!"));
    }
    EXPECT_FLOAT_EQ(UpgradesController::GetUpgradeValue(UpgradeType::Damage), 1.0f);  // the built-in value
    for (UpgradeType type : kSquadUpgrades) EXPECT_TRUE(UpgradesController::GetUpgradeByType(type)->IsMaxedOut());
    EXPECT_EQ(SavedLevels(), bought);

    editContent = {};
    Relaunch();  // the file mended
    EXPECT_EQ(SavedLevels(), bought);
    FloatUpgrade* damage = UpgradesController::GetUpgrade<FloatUpgrade>(UpgradeType::Damage);
    EXPECT_FLOAT_EQ(damage->GetCurrentValue(), damage->GetStage(3)->Value());
}

}  // namespace
}  // namespace Lumora::Testing
