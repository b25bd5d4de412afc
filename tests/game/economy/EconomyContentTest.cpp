/*
 * Loads the economy's JSON, first the shipped files and then faulty ones written to a scratch
 * folder, and checks both the errors reported and the databases that come out. A faulty file goes
 * through WriteEconomyFile, is loaded from the folder that returns while a LogCapture is alive,
 * and its log line is compared by JSON pointer and message. The rule under test is that a bad file
 * still leaves a playable economy: one Money currency and the three squad upgrades. The shipped
 * files are read through the relative path "content", so these tests depend on the working
 * directory.
 */
#include "EconomyTestFixture.h"

#include "RegisterGameComponents.h"

#include "game/economy/EconomyContent.h"
#include "game/economy/UpgradesDatabase.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

#include <fstream>
#include <set>
#include <string>

namespace Lumora::Testing {
namespace {

// Adds no state of its own: the files written go under the fixture's scratch folder, which belongs
// to a single test.
class EconomyContentTest : public EconomyTest {
protected:
    // A content folder of this test with one economy file.
    std::filesystem::path WriteEconomyFile(const std::string& name, const std::string& text) {
        // The folder is the same for each call in a test, so a loop over cases overwrites the file
        // of the case before.
        const std::filesystem::path content = Folder() / "content";
        std::filesystem::create_directories(content / "economy");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a loader opens the file.
        std::ofstream(content / "economy" / name) << text;
        // The loaders take the content root and find the economy folder themselves, so the root is
        // returned and not the file.
        return content;
    }

    // A set hides duplicates: two Damage upgrades would look like one. Callers therefore check the
    // number of upgrades as well.
    static std::set<UpgradeType> Types(const UpgradesDatabase& database) {
        std::set<UpgradeType> types;
        for (const auto& upgrade : database.upgrades) types.insert(upgrade->GetUpgradeType());
        return types;
    }
};

TEST_F(EconomyContentTest, TheShippedEconomyLoadsCleanly) {
    // The shipped currencies name the coin template, so the game's templates come first.
    EngineSettings settings;
    // This engine stands beside the fixture's own. It is needed for its registry and templates, as
    // the fixture's registry gets only the core UI and economy records.
    settings.dataFolder = Folder() / "data";
    Engine engine(settings);
    // Registration comes before LoadContent, because the templates read there are built from these
    // components.
    RegisterGameComponents(engine.GetRegistry());
    ASSERT_TRUE(engine.LoadContent());
    EXPECT_TRUE(CheckEconomyContent("content", engine.GetTemplates()).empty());

    // The load result stays in a local, since the reference taken below points into its vector.
    CurrencyDatabaseLoad currencies = LoadCurrencyDatabase("content", engine.GetTemplates());
    ASSERT_EQ(currencies.database.currencies.size(), 1u);
    const Currency& money = currencies.database.currencies[0];
    EXPECT_EQ(money.GetCurrencyType(), CurrencyType::Money);
    EXPECT_NE(money.Data().dropTemplate.Get(), nullptr);

    // The fixture's library, into which this test loads nothing, is enough here: unlike the
    // currencies, the upgrades need no game template.
    UpgradesDatabaseLoad upgrades = LoadUpgradesDatabase("content", templates);
    EXPECT_TRUE(upgrades.errors.empty());
    ASSERT_EQ(upgrades.database->upgrades.size(), 3u);
    EXPECT_EQ(Types(*upgrades.database),
              (std::set<UpgradeType>{UpgradeType::Damage, UpgradeType::FireRate, UpgradeType::PlayerHealth}));
    for (const auto& upgrade : upgrades.database->upgrades) {
        SCOPED_TRACE(upgrade->Title());
        // A built-in upgrade has a single stage, so more than one also shows that the stages came
        // from the file.
        EXPECT_GT(upgrade->UpgradesCount(), 1);
        EXPECT_EQ(upgrade->GetUpgradeCost(0), 0);  // a new player has stage 0 for free
    }
}

TEST_F(EconomyContentTest, ShippedStagesComeBackAtTheSavedLevel) {
    // The level goes into the save record before the controller is initialised, as it would be
    // there after an earlier run.
    SaveController::GetSaveObject<UpgradeSavableObject>("upgrades:FireRate")->upgradeLevel = 2;
    auto database = std::shared_ptr<UpgradesDatabase>(LoadUpgradesDatabase("content", templates).database);
    UpgradesController& controller = GetWorld().CreateObject("Game Controller").AddComponent<UpgradesController>();
    controller.SetDatabase(database);
    controller.Initialise();
    FloatUpgrade* fireRate = UpgradesController::GetUpgrade<FloatUpgrade>(UpgradeType::FireRate);
    ASSERT_NE(fireRate, nullptr);
    // The expected value is read from stage 2 itself, so retuning the shipped numbers does not
    // break the test. The file must keep at least three FireRate stages, or GetStage(2) has
    // nothing to return.
    EXPECT_FLOAT_EQ(UpgradesController::GetUpgradeValue(UpgradeType::FireRate), fireRate->GetStage(2)->Value());
}

TEST_F(EconomyContentTest, ABrokenUpgradesFileIsReportedWithItsPlaceAndTheGameGoesOnWithDefaults) {
    // These pieces are valid upgrades with one free stage and no title. The cases mix them with
    // one faulty entry to see which neighbours survive.
    const std::string stage = R"({ "price": 0, "value": 1 })";
    const std::string damage = R"({ "upgradeType": "Damage", "upgrades": [)" + stage + "] }";
    const std::string fireRate = R"({ "upgradeType": "FireRate", "upgrades": [)" + stage + "] }";
    const std::string health = R"({ "upgradeType": "PlayerHealth", "upgrades": [)" + stage + "] }";
    struct Case {
        const char* what;
        std::string text;
        std::string error;  // the part after "<file>: "
        size_t usableFromFile;
    };
    // Pointers count from 0: "/upgrades/2/upgrades/1/price" is the price of the second stage of
    // the third upgrade. The last member is how many of the three upgrades still come from the
    // file; the rest are filled in from the built-in ones.
    const Case cases[] = {
        {"not JSON", "{ \"upgrades\": [", "/: malformed JSON", 0},
        {"an unknown field", R"({ "upgrades": [ { "upgradeType": "Damage", "cost": 5 } ] })",
         "/upgrades/0/cost: unknown field", 0},
        {"an unknown type", R"({ "upgrades": [ { "upgradeType": "Speed" } ] })", "/upgrades/0/upgradeType: unknown value", 0},
        {"no stages", R"({ "upgrades": [ { "upgradeType": "Damage", "upgrades": [] }, )" + fireRate + ", " + health + "] }",
         "/upgrades/0/upgrades: an upgrade needs at least one stage", 2},
        // Only the stage is left out: the upgrade is read from the file.
        {"a negative price",
         R"({ "upgrades": [ )" + damage + ", " + fireRate +
             R"(, { "upgradeType": "PlayerHealth", "upgrades": [ { "price": 0 }, { "price": -5 } ] } ] })",
         "/upgrades/2/upgrades/1/price: a price cannot be negative (-5); the stage is left out", 3},
        {"every stage with a negative price",
         R"({ "upgrades": [ )" + damage + ", " + fireRate +
             R"(, { "upgradeType": "PlayerHealth", "upgrades": [ { "price": -1 } ] } ] })",
         "/upgrades/2/upgrades: no stage of the upgrade can be used", 2},
        {"type None", R"({ "upgrades": [ { "upgradeType": "None", "upgrades": [ )" + stage + " ] } ] }",
         "/upgrades/0/upgradeType: upgrade type None is not one of Damage, FireRate, PlayerHealth", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto content = WriteEconomyFile("Upgrades.json", c.text);
        const std::string file = (content / "economy" / "Upgrades.json").generic_string();
        // The capture has to exist before the load, because the errors are logged while the file
        // is read.
        LogCapture capture;
        UpgradesDatabaseLoad load = LoadUpgradesDatabase(content, templates);
        // A substring match lets the logger put its own text around the message, while the file
        // path and pointer must still stand together.
        EXPECT_TRUE(capture.ContainsSubstring(file + ": " + c.error)) << "errors: " << load.errors.size();
        EXPECT_FALSE(load.errors.empty());
        // Whatever was wrong, the squad still has its three base stats.
        ASSERT_NE(load.database, nullptr);
        EXPECT_EQ(Types(*load.database),
                  (std::set<UpgradeType>{UpgradeType::Damage, UpgradeType::FireRate, UpgradeType::PlayerHealth}));
        EXPECT_EQ(load.database->upgrades.size(), 3u);
        // With "no stages" Damage is replaced by the built-in upgrade, which has a title, while
        // FireRate and PlayerHealth are untitled, so the count is 2.
        size_t fromFile = 0;
        for (const auto& upgrade : load.database->upgrades) fromFile += upgrade->Title().empty() ? 1 : 0;
        EXPECT_EQ(fromFile, c.usableFromFile);  // authored titles are empty here; built-in ones are not
    }
}

TEST_F(EconomyContentTest, AMissingUpgradesFileGivesTheBuiltInStagesToTheScene) {
    // Writing only the currencies creates the economy folder without an upgrades file, so it is
    // the file that is absent and not the folder.
    const auto content = WriteEconomyFile("Currencies.json", R"({ "currencies": [ { "currencyType": "Money" } ] })");
    LogCapture capture;
    UpgradesDatabaseLoad load = LoadUpgradesDatabase(content, templates);
    EXPECT_TRUE(capture.ContainsSubstring("the built-in ones (nothing to buy) are used"));
    ASSERT_EQ(load.database->upgrades.size(), 3u);
    for (const auto& upgrade : load.database->upgrades) {
        EXPECT_EQ(upgrade->UpgradesCount(), 1);
        // With one stage, level 0 is already the last, so there is nothing to buy.
        EXPECT_TRUE(upgrade->IsMaxedOut());
    }
}

TEST_F(EconomyContentTest, BrokenCurrenciesStillLeaveMoney) {
    struct Case {
        const char* what;
        const char* text;
        const char* error;
    };
    // The last case is well-formed JSON with an empty list, so the fallback must also cover a file
    // that parses but lacks Money.
    const Case cases[] = {
        {"not JSON", "[", "/: malformed JSON"},
        {"a bad amount", R"({ "currencies": [ { "currencyType": "Money", "defaultAmount": "lots" } ] })",
         "/currencies/0/defaultAmount: expected"},
        {"no money", R"({ "currencies": [] })", "/currencies: there is no Money currency"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto content = WriteEconomyFile("Currencies.json", c.text);
        LogCapture capture;
        CurrencyDatabaseLoad load = LoadCurrencyDatabase(content, templates);
        EXPECT_TRUE(capture.ContainsSubstring(std::string("Currencies.json: ") + c.error));
        ASSERT_EQ(load.database.currencies.size(), 1u);
        EXPECT_EQ(load.database.currencies[0].GetCurrencyType(), CurrencyType::Money);
        // The amount "lots" is not a number, so the currency falls back to 0, the same as when the
        // whole file is unreadable.
        EXPECT_EQ(load.database.currencies[0].DefaultAmount(), 0);
    }
}

TEST_F(EconomyContentTest, TheContentCheckReportsACurrencyListedTwice) {
    const auto content = WriteEconomyFile(
        "Currencies.json", R"({ "currencies": [ { "currencyType": "Money" }, { "currencyType": "Money" } ] })");
    // The check covers both files, so the shipped upgrades are copied in to leave the duplicate as
    // the only error.
    std::ofstream(content / "economy" / "Upgrades.json") << std::ifstream("content/economy/Upgrades.json").rdbuf();
    LogCapture log;
    std::vector<ContentError> errors = CheckEconomyContent(content, templates);
    ASSERT_EQ(errors.size(), 1u);
    // The pointer names the second entry, index 1, because the first is the one kept.
    EXPECT_EQ(errors[0].pointer, "/currencies/1/currencyType");
    EXPECT_TRUE(log.ContainsSubstring("/currencies/1/currencyType: currency Money is listed twice (the first one counts)"));
}

}  // namespace
}  // namespace Lumora::Testing
