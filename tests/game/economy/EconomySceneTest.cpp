#include "../flow-spine/GameFlowFixture.h"

#include "game/economy/CurrencyController.h"
#include "game/economy/UpgradesController.h"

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

}  // namespace
}  // namespace Lumora::Testing
