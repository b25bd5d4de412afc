/*
 * Checks how upgrade levels are read, raised, bought, corrected and saved. A database of upgrades
 * goes to the controller, whose Initialise ties each upgrade to the save record of its type; the
 * static lookups then find upgrades by type. The level lives in that record, so a test that wants
 * a certain starting level writes it before Initialise. After Restart the controller is gone, and
 * Initialise must run again before a lookup.
 */
#include "EconomyTestFixture.h"

#include "game/economy/UpgradesDatabase.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

#include <memory>
#include <utility>
#include <vector>

namespace Lumora::Testing {
namespace {

// prices 0, 10, 20, ...; values 1, 2, 3, ...
std::unique_ptr<FloatUpgrade> MakeUpgrade(UpgradeType type, int stages) {
    // With 5 stages the prices are 0, 10, 20, 30, 40 and the values 1 to 5, so level n reads value
    // n + 1 and the last level is 4.
    auto upgrade = std::make_unique<FloatUpgrade>();
    upgrade->SetUpgradeType(type);
    upgrade->SetTitle(UpgradeTypeName(type));
    std::vector<FloatUpgradeStage> list;
    for (int i = 0; i < stages; ++i) {
        FloatUpgradeStage stage;
        stage.price = i * 10;
        stage.value = static_cast<float>(i + 1);
        list.push_back(stage);
    }
    upgrade->SetStages(std::move(list));
    return upgrade;
}

// Replaces the base's Initialise without calling it, so it only counts how often the controller
// initialises the upgrade.
class CountingUpgrade : public FloatUpgrade {
public:
    void Initialise() override { ++initialised; }
    int initialised = 0;
};

class UpgradesTest : public EconomyTest {
protected:
    // The controller on a scene object, initialised as the game controller does it.
    void Initialise(std::shared_ptr<UpgradesDatabase> database) {
        // Creates a new controller object on each call, so a test that calls this twice puts a
        // Restart between to get a new world.
        UpgradesController& controller = GetWorld().CreateObject("Game Controller").AddComponent<UpgradesController>();
        // The database must be set first, because Initialise works through its upgrades.
        controller.SetDatabase(std::move(database));
        controller.Initialise();
    }
    void Initialise(int damageStages) {
        auto database = std::make_shared<UpgradesDatabase>();
        database->upgrades.push_back(MakeUpgrade(UpgradeType::Damage, damageStages));
        Initialise(std::move(database));
    }
    // Looks the upgrade up anew at each call, so it also finds the right object after a restart
    // with another database. It needs a Damage upgrade to be registered.
    static FloatUpgrade& Damage() { return *UpgradesController::GetUpgrade<FloatUpgrade>(UpgradeType::Damage); }

    static void InitMoney(int32_t amount) {
        Currency money;
        // On a fresh save the default amount becomes the starting balance.
        money.SetDefaultAmount(amount);
        CurrencyDatabase database;
        database.currencies.push_back(std::move(money));
        CurrencyController::Init(std::move(database));
    }
};

TEST_F(UpgradesTest, StagesRunFromZeroToTheLastAndStopThere) {
    Initialise(5);
    FloatUpgrade& upgrade = Damage();
    int upgraded = 0;
    upgrade.OnUpgraded.AddListener([&upgraded] { ++upgraded; });

    EXPECT_EQ(upgrade.UpgradeLevel(), 0);
    EXPECT_FLOAT_EQ(UpgradesController::GetUpgradeValue(UpgradeType::Damage), 1.0f);
    // Five stages allow four steps, from level 0 to 4, and each must raise the event exactly once.
    for (int level = 1; level <= 4; ++level) {
        ASSERT_NE(upgrade.GetNextStage(), nullptr);
        upgrade.UpgradeStage();
        EXPECT_EQ(upgrade.UpgradeLevel(), level);
        EXPECT_EQ(upgraded, level);
    }
    EXPECT_TRUE(upgrade.IsMaxedOut());
    EXPECT_EQ(upgrade.NextStage(), nullptr);
    EXPECT_EQ(upgrade.GetNextStage(), nullptr);
    // At the last stage this must do nothing: neither the level nor the count of events may
    // change.
    upgrade.UpgradeStage();
    EXPECT_EQ(upgrade.UpgradeLevel(), 4);
    EXPECT_EQ(upgraded, 4);
    EXPECT_FLOAT_EQ(upgrade.GetCurrentStage()->Value(), 5.0f);
    EXPECT_EQ(upgrade.GetUpgradeCost(4), 40);
    // Outside the stages the cost is -1 and not 0, because 0 is a valid price, that of stage 0.
    EXPECT_EQ(upgrade.GetUpgradeCost(5), -1);
    EXPECT_EQ(upgrade.GetUpgradeCost(-1), -1);
    EXPECT_EQ(upgrade.GetStage(5), nullptr);
}

TEST_F(UpgradesTest, TheStageReachedIsSavedPerTypeAndComesBackAfterARestart) {
    // The test holds the database itself, so the same upgrade objects outlive the first controller
    // and are tied to the new run's records.
    auto database = std::make_shared<UpgradesDatabase>();
    database->upgrades.push_back(MakeUpgrade(UpgradeType::Damage, 5));
    database->upgrades.push_back(MakeUpgrade(UpgradeType::PlayerHealth, 5));
    Initialise(database);
    // Two steps for Damage and one for PlayerHealth: different levels would show it if both types
    // shared a record.
    Damage().UpgradeStage();
    Damage().UpgradeStage();
    UpgradesController::GetUpgradeByType(UpgradeType::PlayerHealth)->UpgradeStage();
    EXPECT_EQ(SaveController::GetSaveObject<UpgradeSavableObject>("upgrades:Damage")->upgradeLevel, 2);

    Restart();
    Initialise(database);
    EXPECT_EQ(Damage().UpgradeLevel(), 2);
    EXPECT_EQ(UpgradesController::GetUpgradeByType(UpgradeType::PlayerHealth)->UpgradeLevel(), 1);
    // Level 2 is the third stage, whose value is 3.
    EXPECT_FLOAT_EQ(UpgradesController::GetUpgradeValue(UpgradeType::Damage), 3.0f);
}

TEST_F(UpgradesTest, ASavedLevelBeyondTheStagesFallsBackToTheLastOnceAndStaysCorrected) {
    // Five stages end at level 4, so 7 is out of range, as after stages were removed from the
    // content.
    SaveController::GetSaveObject<UpgradeSavableObject>("upgrades:Damage")->upgradeLevel = 7;
    Initialise(5);
    // The capture starts after Initialise, so the line counted below comes from reading the stage.
    // The first read lowers the level to 4, and the second finds nothing left to correct.
    LogCapture capture;
    EXPECT_FLOAT_EQ(Damage().GetCurrentStage()->Value(), 5.0f);
    EXPECT_FLOAT_EQ(Damage().GetCurrentStage()->Value(), 5.0f);
    size_t lines = 0;
    // The comparison gives a bool, which adds 1 for each matching line.
    for (const LogEntry& entry : capture.Entries()) lines += entry.message == "[Perks]: Perk level is out of range!";
    EXPECT_EQ(lines, 1u);
    EXPECT_EQ(capture.Entries().front().level, LogLevel::Info);

    Restart();
    Initialise(5);
    // Level 4 here shows that the correction went into the save and not just into the value
    // returned.
    EXPECT_EQ(Damage().UpgradeLevel(), 4);
}

TEST_F(UpgradesTest, AStandInKeepsTheStoredLevelAndSellsNothing) {
    SaveController::GetSaveObject<UpgradeSavableObject>("upgrades:Damage")->upgradeLevel = 3;
    auto database = std::make_shared<UpgradesDatabase>();
    database->upgrades.push_back(UpgradesDatabase::DefaultUpgrade(UpgradeType::Damage));
    Initialise(database);
    LogCapture capture;
    ASSERT_TRUE(Damage().IsStandIn());
    EXPECT_FLOAT_EQ(Damage().GetCurrentValue(), 1.0f);
    EXPECT_EQ(Damage().GetNextStage(), nullptr);
    EXPECT_TRUE(Damage().IsMaxedOut());
    Damage().UpgradeStage();
    EXPECT_EQ(Damage().UpgradeLevel(), 3);
    EXPECT_TRUE(capture.Entries().empty());  // nothing to correct

    Restart();
    // Read straight from the record, without a controller, so nothing but the save can have
    // supplied the 3.
    EXPECT_EQ(SaveController::GetSaveObject<UpgradeSavableObject>("upgrades:Damage")->upgradeLevel, 3);
}

// Stages 0..4 (values 1..5) with some dropped: a saved level keeps its stage index, reads the
// nearest present stage at or below it, and buying goes to the next present one.
TEST_F(UpgradesTest, ADroppedStageIsSkippedWithoutMovingTheSavedLevel) {
    // For example, with stage 2 dropped and level 2 saved, the value comes from stage 1, which is
    // 2.0, the level stays 2 and the next stage to buy is 3. With stage 0 dropped there is nothing
    // at or below level 0, so stage 1 is read instead and stage 2 is next.
    struct Case {
        const char* what;
        std::vector<size_t> dropped;
        int32_t saved;
        float value;       // what the level reads
        int32_t levelRead;  // the level after reading it
        int next;          // the stage bought next; -1 for none
    } cases[] = {
        {"below a dropped stage", {2}, 1, 2.0f, 1, 3},
        {"on a dropped stage", {2}, 2, 2.0f, 2, 3},
        {"above it", {2}, 3, 4.0f, 3, 4},
        {"the last one dropped, saved on it", {4}, 4, 4.0f, 4, -1},
        {"beyond the authored stages", {4}, 7, 4.0f, 4, -1},  // corrected to the last authored index
        {"stage 0 dropped, a new player", {0}, 0, 2.0f, 0, 2},  // never pays for the stage it has
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Overwrites whatever level the case before left in the save, which Restart carries over.
        SaveController::GetSaveObject<UpgradeSavableObject>("upgrades:Damage")->upgradeLevel = c.saved;
        auto upgrade = MakeUpgrade(UpgradeType::Damage, 5);
        // Dropping keeps the indices of the other stages, so index 3 still has value 4 after stage
        // 2 is gone.
        for (size_t index : c.dropped) upgrade->DropStage(index);
        auto database = std::make_shared<UpgradesDatabase>();
        database->upgrades.push_back(std::move(upgrade));
        Initialise(database);
        // The value is read before the level because reading is what corrects a level out of
        // range: 7 becomes 4 here, and the next line expects that.
        EXPECT_FLOAT_EQ(Damage().GetCurrentValue(), c.value);
        EXPECT_EQ(Damage().UpgradeLevel(), c.levelRead);
        EXPECT_EQ(Damage().NextStageIndex(), c.next);
        EXPECT_EQ(Damage().IsMaxedOut(), c.next < 0);
        Damage().UpgradeStage();
        // The step goes straight to the next present stage, so from level 1 with stage 2 dropped
        // it lands on 3. With none left the level stays.
        EXPECT_EQ(Damage().UpgradeLevel(), c.next < 0 ? c.levelRead : c.next);
        // A dropped stage has no price, the same answer as for an index outside the stages.
        for (size_t index : c.dropped) EXPECT_EQ(Damage().GetUpgradeCost(static_cast<int>(index)), -1);
        Restart();
    }
}

TEST_F(UpgradesTest, TheFirstUpgradeOfATypeIsUsedAndASecondIsNeverInitialised) {
    auto first = std::make_unique<CountingUpgrade>();
    auto second = std::make_unique<CountingUpgrade>();
    first->SetUpgradeType(UpgradeType::Damage);
    second->SetUpgradeType(UpgradeType::Damage);
    first->SetStages({FloatUpgradeStage{}});
    second->SetStages({FloatUpgradeStage{}});
    // Plain pointers are taken before ownership moves into the database. They stay valid while the
    // local database lives.
    CountingUpgrade* firstPointer = first.get();
    CountingUpgrade* secondPointer = second.get();
    auto database = std::make_shared<UpgradesDatabase>();
    database->upgrades.push_back(std::move(first));
    database->upgrades.push_back(std::move(second));
    Initialise(database);

    EXPECT_EQ(UpgradesController::GetUpgradeByType(UpgradeType::Damage), firstPointer);
    EXPECT_EQ(firstPointer->initialised, 1);
    EXPECT_EQ(secondPointer->initialised, 0);
    EXPECT_NE(secondPointer->GetSave(), nullptr);  // it still gets its save record
    // The duplicate stays in the list of active upgrades; it is only the lookup by type that
    // passes it over.
    EXPECT_EQ(UpgradesController::ActiveUpgrades().size(), 2u);
}

TEST_F(UpgradesTest, AnUnregisteredTypeIsReportedAndGivesNothing) {
    Initialise(1);
    LogCapture capture;
    EXPECT_EQ(UpgradesController::GetUpgradeByType(UpgradeType::FireRate), nullptr);
    EXPECT_EQ(UpgradesController::GetUpgrade<FloatUpgrade>(UpgradeType::None), nullptr);
    // A missing upgrade gives 0 as its value, so a caller that reads stats gets a number and not a
    // failure.
    EXPECT_FLOAT_EQ(UpgradesController::GetUpgradeValue(UpgradeType::FireRate), 0.0f);
    EXPECT_TRUE(capture.Contains("[Perks]: Upgrade with type FireRate isn't registered!"));
    EXPECT_TRUE(capture.Contains("[Perks]: Upgrade with type None isn't registered!"));
}

// Buying as the upgrades panel does it: test the price, take it, move one stage up.
TEST_F(UpgradesTest, BuyingSpendsExactlyThePriceAndStopsAtTheLastStage) {
    // The free stage 0 is already owned, so the two purchases cost 10 and 20 and leave 10 of the
    // 40.
    InitMoney(40);
    Initialise(3);  // prices 0, 10, 20
    FloatUpgrade& upgrade = Damage();
    struct Step {
        bool bought;
        int32_t balance;
        int32_t level;
    };
    const Step steps[] = {
        {true, 30, 1},   // 10 of 40
        {true, 10, 2},   // 20 of 30; now at the last stage
        {false, 10, 2},  // nothing left to buy
    };
    // The steps build on one another: each starts from the balance and level the one before left.
    for (const Step& step : steps) {
        EXPECT_EQ(UpgradesController::BuyNextStage(upgrade), step.bought);
        EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), step.balance);
        EXPECT_EQ(upgrade.UpgradeLevel(), step.level);
    }
}

TEST_F(UpgradesTest, BuyingWithTooLittleMoneyChangesNothing) {
    // One short of the 10 that stage 1 costs. Both balance and level are checked, so a purchase
    // cannot be half done.
    InitMoney(9);
    Initialise(3);
    EXPECT_FALSE(UpgradesController::BuyNextStage(Damage()));
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 9);
    EXPECT_EQ(Damage().UpgradeLevel(), 0);
}

TEST_F(UpgradesTest, DeveloperOperationsWorkOnlyWithASaveAttached) {
    // This upgrade is not given to a controller, so it has no save record to hold a level.
    auto loose = MakeUpgrade(UpgradeType::Damage, 3);
    LogCapture capture;
    loose->DevMaxUpgrade();
    EXPECT_EQ(loose->UpgradeLevel(), 0);
    EXPECT_TRUE(capture.Contains("Debug buttons are functional only during runtime."));
    EXPECT_EQ(loose->DebugLevel(), "(runtime only)");

    Initialise(3);
    // With three stages the highest level is 2, so the step to the next stage below must leave it
    // there.
    Damage().DevMaxUpgrade();
    EXPECT_EQ(Damage().UpgradeLevel(), 2);
    Damage().DevNextStage();
    EXPECT_EQ(Damage().UpgradeLevel(), 2);
    Damage().DevPrevStage();
    // One step back from 2. With a save attached the text is the level itself and no longer the
    // runtime note.
    EXPECT_EQ(Damage().DebugLevel(), "1");
    Damage().DevResetUpgrade();
    EXPECT_EQ(Damage().UpgradeLevel(), 0);
}

}  // namespace
}  // namespace Lumora::Testing
