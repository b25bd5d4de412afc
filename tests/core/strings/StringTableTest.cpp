#include "core/strings/StringTable.h"

#include "../TestEngine.h"
#include "platform/log/Log.h"
#include "platform/engine/Engine.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <set>


namespace Lumora {
namespace {

size_t CountOf(const LogCapture& log, LogLevel level) {
    size_t count = 0;
    for (const LogEntry& entry : log.Entries()) count += entry.level == level ? 1 : 0;
    return count;
}

class StringTableTest : public ::testing::Test {
protected:
    void Write(const char* name, const char* text) { std::ofstream(folder_ / name) << text; }

    const Testing::ScratchFolder scratch_{"strings"};
    const std::filesystem::path folder_ = scratch_.Path();
};

TEST_F(StringTableTest, ALanguageFallsBackToTheDefaultThenToTheKeyWarningOnce) {
    Write("zh.json", R"({"a": "甲", "b": "乙"})");
    Write("en.json", R"({"a": "A"})");
    StringTable table;
    ASSERT_TRUE(table.Load(folder_, "en"));
    EXPECT_EQ(table.GetLanguage(), "en");
    LogCapture log;
    EXPECT_EQ(table.Get("a"), "A");
    EXPECT_EQ(table.Get("b"), "乙");
    EXPECT_EQ(table.Get("b"), "乙");
    // A key no table has answers with itself, and an earlier answer stays what it was.
    const std::string& nothing = table.Get("nothing");
    const std::string& other = table.Get("other");
    EXPECT_EQ(nothing, "nothing");
    EXPECT_EQ(other, "other");
    EXPECT_EQ(CountOf(log, LogLevel::Warning), 3u);  // one per missing key, not per call
    EXPECT_EQ(CountOf(log, LogLevel::Error), 0u);
}

TEST_F(StringTableTest, AnUnknownOrBrokenTableIsLoggedAndTheDefaultLanguageStays) {
    Write("zh.json", R"({"a": "甲"})");
    Write("fr.json", R"({"a": )");
    Write("de.json", R"({"a": 3, "b": "B"})");
    StringTable table;
    {
        LogCapture log;
        EXPECT_FALSE(table.Load(folder_, "xx"));
        EXPECT_FALSE(table.Load(folder_, "fr"));
        EXPECT_EQ(CountOf(log, LogLevel::Error), 2u);
    }
    EXPECT_EQ(table.GetLanguage(), "zh");
    EXPECT_EQ(table.Get("a"), "甲");
    {
        // A record that is not a text is named and skipped; the rest of the table serves.
        LogCapture log;
        EXPECT_TRUE(table.Load(folder_, "de"));
        EXPECT_EQ(CountOf(log, LogLevel::Error), 1u);
        EXPECT_EQ(table.Get("b"), "B");
    }
}

TEST(StringTableLocale, TheLanguageIsTheLocalesLeadingLetters) {
    EXPECT_EQ(StringTable::LanguageOfLocale("en_US.UTF-8"), "en");
    EXPECT_EQ(StringTable::LanguageOfLocale("zh_CN"), "zh");
    EXPECT_EQ(StringTable::LanguageOfLocale("C.UTF-8"), "");
    EXPECT_EQ(StringTable::LanguageOfLocale("POSIX"), "");
    EXPECT_EQ(StringTable::LanguageOfLocale(""), "");
}

// Every text the game shows has both languages: a key in one table only would show a mixed page.
TEST(ShippedStrings, BothTablesHoldTheSameKeys) {
    auto keys = [](const char* file) {
        std::set<std::string> out;
        std::ifstream in(std::filesystem::path("content/strings") / file);
        const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
        EXPECT_TRUE(document.is_object()) << file;
        if (document.is_object()) {
            for (auto it = document.begin(); it != document.end(); ++it) out.insert(it.key());
        }
        return out;
    };
    const std::set<std::string> zh = keys("zh.json");
    EXPECT_FALSE(zh.empty());
    EXPECT_EQ(zh, keys("en.json"));
}

TEST(ShippedStrings, TheEngineTableFollowsTheStoredChoice) {
    Testing::TestEngine engine;
    Engine::CurrentScope scope(engine.Get());
    EXPECT_EQ(Strings::Get("common.continue"), "继续");
    ASSERT_TRUE(Strings::SetLanguage("en"));
    EXPECT_EQ(Strings::Get("common.continue"), "Continue");
    EXPECT_EQ(engine.Get().GetStoredSettings().GetString(StringTable::kLanguageSetting), "en");
    // A later engine on the same data starts in the stored language.
    StringTable next(engine.Get());
    EXPECT_EQ(next.GetLanguage(), "en");
}

}  // namespace
}  // namespace Lumora
