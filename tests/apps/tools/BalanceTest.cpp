#include "Balance.h"
#include "ToolsFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora {
namespace {

LevelBalance Row(int completed, int runs, double meanMoney) {
    LevelBalance row;
    row.completed = completed;
    row.runs = runs;
    row.meanMoneyEarned = meanMoney;
    return row;
}

// A player replays a level until it is completed: an attempt's money counts once per attempt a
// completion takes, with a ceiling for a level hardly ever completed.
TEST(BalanceTest, MoneyCarriedOverCountsTheAttemptsOfEveryEarlierLevel) {
    struct Case {
        const char* what;
        std::vector<LevelBalance> earlier;
        int64_t money;
    };
    const Case cases[] = {
        {"no level before", {}, 0},
        {"always completed", {Row(4, 4, 100)}, 100},
        {"completed every other time", {Row(2, 4, 100)}, 200},
        {"completed one time in ten: five attempts at most", {Row(1, 10, 100)}, 500},
        {"never completed", {Row(0, 4, 100)}, 500},
        {"two levels add up", {Row(4, 4, 100), Row(1, 4, 40)}, 260},
        {"a level that costs money earns nothing", {Row(4, 4, -30), Row(4, 4, 10)}, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(MoneyCarriedOver(c.earlier), c.money) << c.what;
}

BalanceSettings Settings(const TinyContent& content, AutopilotSkill skill, int seeds, int threads) {
    BalanceSettings settings;
    settings.contentFolder = content.Folder();
    settings.scratchFolder = content.Scratch();
    settings.skill = skill;
    settings.seeds = seeds;
    settings.threads = threads;
    return settings;
}

std::vector<LevelBalance> Play(const BalanceSettings& settings) {
    std::string error;
    std::optional<std::vector<LevelBalance>> rows = PlayBalance(settings, &error);
    EXPECT_TRUE(rows.has_value()) << error;
    return rows.value_or(std::vector<LevelBalance>{});
}

// The table depends on the seeds only: runs on several threads give what one thread gives, and
// the second level's money is what the first level's runs earned.
TEST(BalanceTest, TheTableIsTheSameForTheSameSeedsOnAnyNumberOfThreads) {
    TinyContent content({"balance_easy", "balance_steer"});
    const std::vector<LevelBalance> serial = Play(Settings(content, AutopilotSkill::Novice, 3, 1));
    const std::vector<LevelBalance> parallel = Play(Settings(content, AutopilotSkill::Novice, 3, 3));
    ASSERT_EQ(serial.size(), 2u);
    EXPECT_EQ(BalanceJson(parallel), BalanceJson(serial));

    const LevelBalance& easy = serial[0];
    EXPECT_EQ(easy.name, "balance_easy");
    EXPECT_EQ(easy.runs, 3);
    EXPECT_EQ(easy.completed, 3);
    EXPECT_EQ(easy.moneyAtStart, 0);
    // The money gate and the completion reward.
    EXPECT_GE(easy.moneyEarned, 20.0);
    EXPECT_GT(easy.playTime, 5.0);
    EXPECT_GE(easy.squad, 1.0);
    EXPECT_EQ(easy.errors, 0);
    EXPECT_EQ(serial[1].moneyAtStart, MoneyCarriedOver({easy}));
}

// A range leaves out the rows before it, but not their money.
TEST(BalanceTest, ARangeStillCarriesTheMoneyOfTheLevelsBeforeIt) {
    TinyContent content({"balance_easy", "balance_steer"});
    BalanceSettings settings = Settings(content, AutopilotSkill::Expert, 1, 1);
    const std::vector<LevelBalance> all = Play(settings);
    settings.firstLevel = 1;
    settings.lastLevel = 1;
    const std::vector<LevelBalance> last = Play(settings);
    ASSERT_EQ(all.size(), 2u);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].level, 1);
    EXPECT_GT(last[0].moneyAtStart, 0);
    EXPECT_EQ(BalanceJson(last), BalanceJson({all[1]}));

    std::string error;
    settings.firstLevel = 1;
    settings.lastLevel = 2;
    EXPECT_FALSE(PlayBalance(settings, &error).has_value());
    EXPECT_EQ(error, "the levels 1-2 are not all in the catalogue (levels 0-1)");
}

// Walls with a one-lane gap that moves from side to side: the expert always finds the gap, the
// novice's late and rough steering runs into a wall on some seeds.
TEST(BalanceTest, TheNoviceFailsWhereTheExpertSteersThrough) {
    TinyContent content({"balance_steer"});
    const std::vector<LevelBalance> expert = Play(Settings(content, AutopilotSkill::Expert, 6, 3));
    const std::vector<LevelBalance> novice = Play(Settings(content, AutopilotSkill::Novice, 6, 3));
    ASSERT_EQ(expert.size(), 1u);
    ASSERT_EQ(novice.size(), 1u);
    EXPECT_EQ(expert[0].completed, 6);
    EXPECT_LT(novice[0].completed, expert[0].completed);
    // Where the novice was lost: on the way, before the expert's finish; nowhere for the expert.
    EXPECT_GT(novice[0].lostAt, 0.0);
    EXPECT_LT(novice[0].lostAt, expert[0].playTime);
    EXPECT_EQ(expert[0].lostAt, 0.0);
    EXPECT_NE(BalanceMarkdown(novice, Settings(content, AutopilotSkill::Novice, 6, 3)).find("| lost at (s) |"),
              std::string::npos);
}

// A regenerated balance file keeps the designer's description of the curve and nothing else.
TEST(BalanceTest, TheCurveSectionIsKeptUpToTheNextHeading) {
    struct Case {
        const char* what;
        std::string markdown;
        std::string section;
    };
    const Case cases[] = {
        {"no file", "", ""},
        {"no such section", "# Balance\n\nText.\n\n### novice\n", ""},
        {"between the title and the tables", "# Balance\n\n## Curve\n\nLevels 1-8: 100%.\n\n\n### novice\n| 0 |\n",
         "## Curve\n\nLevels 1-8: 100%.\n\n"},
        {"at the end, without a last newline", "# Balance\n## Curve\nFalls.", "## Curve\nFalls.\n\n"},
        {"a heading that only starts alike", "# Balance\n## Curves\nNo.\n", ""},
        {"a table line is not a heading", "## Curve\n| # | a |\n# Next\n", "## Curve\n| # | a |\n\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(CurveSection(c.markdown), c.section) << c.what;
}

// Regenerating a file keeps one copy of the curve and of the generated text, however often.
TEST(BalanceTest, ARegeneratedFileKeepsTheCurveOnce) {
    const std::string generated = "## How the table is made\n\nText.\n\n### novice\n\n| 0 |\n";
    const std::string designed = "# Balance\n\n## Curve\n\nLevels 1-8: 100%.\n\n" + generated;
    EXPECT_EQ(BalanceFile("", generated), "# Balance\n\n" + generated);
    EXPECT_EQ(BalanceFile(designed, generated), designed);
    EXPECT_EQ(BalanceFile(BalanceFile(designed, generated), generated), designed);
}

}  // namespace
}  // namespace Lumora
