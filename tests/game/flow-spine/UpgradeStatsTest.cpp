/*
 * Plays one level to its end in the real scene, buys one stage of damage and one of fire rate
 * through the menu's own buttons, and compares the squad's stats of two runs. The first run's
 * stats are kept as plain numbers, so the second run has something to be measured against. The
 * order matters: the completion page must be left before the menu's buttons can be clicked, and
 * the stats are read again only once play has started.
 */
#include "GameFlowFixture.h"

#include "game/economy/BaseUpgrade.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/UpgradesController.h"
#include "game/flow/GameController.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/ui/UiTesting.h"

namespace Lumora {
namespace {

constexpr const char* kPlayButton = "Game UI/Main Menu/Play Button";

class UpgradeStatsTest : public Testing::GameFlowFixture {};

// A player finishes a level, buys stages on the menu with the money, and the next level's squad
// starts with the bought stats.
TEST_F(UpgradeStatsTest, StagesBoughtBetweenLevelsRaiseTheNextLevelsBaseStats) {
    Launch();
    Frames(3);
    ASSERT_TRUE(ClickObject(GetWorld(), kPlayButton));
    Frames(2);
    PlayerBehavior* squad = PlayerBehavior::Instance();
    ASSERT_NE(squad, nullptr);
    const float damage = squad->GetPlayerStats().Damage();
    const float fireRate = squad->GetPlayerStats().FireRate();
    GameController::OnLevelComplete();
    // Waits at most 20 * 60 = 1200 frames, 20 s at 60 a second, and stops at the first frame the
    // button can be clicked. If it never can, the assertion below fails instead of the loop
    // running on.
    for (int i = 0; i < 20 * 60 && !CanClickObject(GetWorld(), "Game UI/Complete/No Thanks"); ++i) Frames(1);
    ASSERT_TRUE(ClickObject(GetWorld(), "Game UI/Complete/No Thanks"));
    Settle();

    CurrencyController::Add(CurrencyType::Money, 100000);
    // Read back rather than taken as 100000, since the level's reward may be in the balance too.
    const int32_t money = CurrencyController::Get(CurrencyType::Money);
    BaseUpgrade* damageUpgrade = UpgradesController::GetUpgradeByType(UpgradeType::Damage);
    BaseUpgrade* fireRateUpgrade = UpgradesController::GetUpgradeByType(UpgradeType::FireRate);
    ASSERT_NE(damageUpgrade, nullptr);
    ASSERT_NE(fireRateUpgrade, nullptr);
    // Worked out before the clicks, while UpgradeLevel() + 1 still names the stage about to be
    // bought.
    const int32_t price = damageUpgrade->GetUpgradeCost(damageUpgrade->UpgradeLevel() + 1) +
                          fireRateUpgrade->GetUpgradeCost(fireRateUpgrade->UpgradeLevel() + 1);
    ASSERT_TRUE(ClickObject(GetWorld(), "Game UI/Main Menu/Safe Area/Upgrades/Rows/Upgrade Item Damage/Buy"));
    ASSERT_TRUE(ClickObject(GetWorld(), "Game UI/Main Menu/Safe Area/Upgrades/Rows/Upgrade Item FireRate/Buy"));
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), money - price);

    ASSERT_TRUE(ClickObject(GetWorld(), kPlayButton));
    Frames(2);
    squad = PlayerBehavior::Instance();
    ASSERT_NE(squad, nullptr);
    EXPECT_GT(squad->GetPlayerStats().Damage(), damage);
    EXPECT_GT(squad->GetPlayerStats().FireRate(), fireRate);
}

}  // namespace
}  // namespace Lumora
