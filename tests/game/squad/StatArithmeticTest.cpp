/*
 * Checks the arithmetic behind the squad's stats in three layers: single operations and folds, the
 * base stats with their overrides, and the final values of characters in a running scene. The
 * first two need no scene and work on plain values. The last registers modifiers on the player and
 * reads back what two characters with different guns make of them.
 */
#include "SquadFixture.h"

#include "game/records/ContentData.h"
#include "game/squad/BoosterHelper.h"
#include "game/squad/GunBehavior.h"
#include "game/squad/PlayerStats.h"
#include "game/squad/StatModifier.h"

#include <gtest/gtest.h>

#include <vector>

namespace Lumora {
namespace {

using Op = OperationType;
// Checks that an operation without a meaning leaves the value alone and is its own reversal.
constexpr auto kUnknown = static_cast<OperationType>(7);

TEST(BoosterHelperTest, OperationsSymbolsAndReversal) {
    struct Case {
        OperationType op;
        float value, operand, result;
        const char* symbol;
        OperationType reverted;
    } cases[] = {
        {Op::Plus, 10, 4, 14, "+", Op::Minus},
        {Op::Minus, 10, 4, 6, "-", Op::Plus},
        {Op::Multiply, 10, 4, 40, "X", Op::Divide},  // a capital X, not a times sign
        {Op::Divide, 10, 4, 2.5f, "/", Op::Multiply},
        {kUnknown, 10, 4, 10, "", kUnknown},  // outside 0..3: no change, no symbol
    };
    // The helper and the modifier must give the same result, and reversing twice must lead back to
    // the start.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.op));
        EXPECT_FLOAT_EQ(BoosterHelper::ApplyBoosterToValue(c.op, c.value, c.operand), c.result);
        EXPECT_FLOAT_EQ(StatModifier(c.op, c.operand).ApplyValue(c.value), c.result);
        EXPECT_EQ(BoosterHelper::GetSymbol(c.op), c.symbol);
        EXPECT_EQ(BoosterHelper::RevertOperation(c.op), c.reverted);
        EXPECT_EQ(BoosterHelper::RevertOperation(BoosterHelper::RevertOperation(c.op)), c.op);
    }
}

// Order matters: 10 x 2 + 5 = 25, but (10 + 5) x 2 = 30. An empty list returns the starting value.
TEST(BoosterHelperTest, AFoldAppliesModifiersInListOrder) {
    EXPECT_FLOAT_EQ(StatModifier::Fold({StatModifier::Multiply(2), StatModifier::Plus(5)}, 10), 25);
    EXPECT_FLOAT_EQ(StatModifier::Fold({StatModifier::Plus(5), StatModifier::Multiply(2)}, 10), 30);
    EXPECT_FLOAT_EQ(StatModifier::Fold({}, 3), 3);
}

TEST(PlayerStatsTest, OverridesReplaceTheUpgradeAndStagesAreReadAtEveryCall) {
    PlayerStats stats;
    float damageStage = 3;
    // The first callback reads the local by reference, so the new stage counts at the next call
    // without binding again.
    stats.BindUpgrades([&] { return damageStage; }, [] { return 1.5f; }, [] { return 20.0f; });
    EXPECT_FLOAT_EQ(stats.Damage(), 3);
    damageStage = 4;  // a stage bought in the menu
    EXPECT_FLOAT_EQ(stats.Damage(), 4);
    stats.SetDamageOverride({true, 9});
    EXPECT_FLOAT_EQ(stats.Damage(), 9);
    // The flag decides, not the number: the 9 is still there but no longer used.
    stats.SetDamageOverride({false, 9});
    EXPECT_FLOAT_EQ(stats.Damage(), 4);
    EXPECT_FLOAT_EQ(stats.FireRate(), 1.5f);
    EXPECT_FLOAT_EQ(stats.Health(), 20);
    EXPECT_FLOAT_EQ(stats.MinDamage(), 0.1f);
    EXPECT_FLOAT_EQ(stats.MinFireRate(), 0.1f);
    EXPECT_FLOAT_EQ(stats.MinRange(), 0.1f);
}

// The squad's lists (base Plus first, then the gates' modifiers) folded into a character's
// damage and fire rate and its gun's range, with the gun's multipliers and the lower bounds.
class CharacterStatsTest : public Testing::SquadFixture {};

// In the second case damage is (2 x 3 + 1) = 7, and the rifle makes it 7 x 0.8 = 5.6. Range starts
// from the gun's own value: (1 + 12) x 2 = 26 for the pistol and (1.5 + 12) x 2 = 27 for the
// rifle. The floor comes after the gun's multiplier, as the sniper's damage stops at 0.1 and not
// at 0.08.
TEST_F(CharacterStatsTest, RegisteredModifiersFoldIntoEveryCharacter) {
    StartSquad();  // base damage 2, fire rate 2; the soldier carries the pistol (multipliers 1)
    struct Case {
        const char* name;
        std::vector<StatModifier> damage, fireRate, range;
        float soldierDamage, soldierRate, soldierRange;
        float sniperDamage, sniperRate, sniperRange;  // the locked rifle: damage x0.8, rate x1.4, range 1.5 +
    } cases[] = {
        {"no gates", {}, {}, {}, 2, 2, 13, 1.6f, 2.8f, 13.5f},
        {"x3 then +1", {StatModifier::Multiply(3), StatModifier::Plus(1)}, {StatModifier::Plus(1)},
         {StatModifier::Multiply(2)}, 7, 3, 26, 5.6f, 4.2f, 27},
        {"+1 then x3", {StatModifier::Plus(1), StatModifier::Multiply(3)}, {StatModifier(Op::Divide, 4)},
         {StatModifier::Plus(2)}, 9, 0.5f, 15, 7.2f, 0.7f, 15.5f},
        {"below the floor", {StatModifier(Op::Minus, 5)}, {StatModifier(Op::Minus, 5)}, {StatModifier(Op::Minus, 50)},
         0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f},
        {"unknown operation", {StatModifier(kUnknown, 5)}, {}, {StatModifier(kUnknown, 5)}, 2, 2, 13, 1.6f, 2.8f, 13.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clear drops the modifiers of the case before, which would otherwise add up.
        Player().Clear();
        Player().StartLevel(CharacterType::Humanoid);
        Player().AddCharacter(Skins().GetCharacter("humanoid_sniper"));
        for (const StatModifier& m : c.damage) Player().RegisterDamageModifier(m);
        for (const StatModifier& m : c.fireRate) Player().RegisterFireRateModifier(m);
        for (const StatModifier& m : c.range) Player().RegisterRangeModifier(m);
        ASSERT_EQ(Player().GetCharactersCount(), 2u);
        // Index 0 is the soldier that StartLevel provides, index 1 the sniper added after it.
        EXPECT_FLOAT_EQ(At(0).GetDamage(), c.soldierDamage);
        EXPECT_FLOAT_EQ(At(0).GetFireRate(), c.soldierRate);
        EXPECT_FLOAT_EQ(At(1).GetDamage(), c.sniperDamage);
        EXPECT_FLOAT_EQ(At(1).GetFireRate(), c.sniperRate);
        EXPECT_FLOAT_EQ(At(0).GetGunBehavior()->GetBulletRange(), c.soldierRange);
        EXPECT_FLOAT_EQ(At(1).GetGunBehavior()->GetBulletRange(), c.sniperRange);
    }
}

}  // namespace
}  // namespace Lumora
