/*
 * Checks that typed settings survive being written to a JSON file and read back, and that bad
 * files, bad entries and failed writes neither lose good values nor stop the program. Changes
 * gather in memory and mark the object dirty; Save, Flush or the destructor puts them on disk.
 * Tests therefore open a second StoredSettings on the same folder whenever they want to know what
 * the file really holds.
 */
#include "platform/storage/StoredSettings.h"

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileIO.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Lumora {
namespace {

namespace fs = std::filesystem;

// Every test gets its own empty data folder.
class StoredSettingsTest : public ::testing::Test {
protected:
    fs::path File(const char* name) const { return folder_ / name; }
    void WriteSettingsFile(std::string_view text) const {
        // A failed ASSERT in a helper leaves only the helper; the calling test carries on with the
        // failure recorded.
        ASSERT_TRUE(WriteFileAtomically(File("settings.json"), text));
    }

    // Must stay declared before folder_, which is initialised from it.
    const Testing::ScratchFolder scratch_{"settings"};
    const fs::path folder_ = scratch_.Path();
};

TEST_F(StoredSettingsTest, ValuesSurviveARestart) {
    {
        // The inner scope ends this object before the next one opens the folder, so the values
        // below can only come from the file.
        StoredSettings settings{DataFolder(folder_)};
        settings.SetInt("Coin", 1250);
        settings.SetInt("negative", std::numeric_limits<int>::min());
        // 0.1 has no exact binary form, so the text must carry enough digits to give back the same
        // float.
        settings.SetFloat("volume", 0.1f);
        settings.SetString("beforeTime", "1718000000000");
        settings.SetString("签到", "领取成功");
        // A key is data inside the file, never a path.
        settings.SetInt("../../outside", 7);
        settings.SetInt("deleted", 1);
        settings.DeleteKey("deleted");
        ASSERT_TRUE(settings.Save());
    }
    StoredSettings settings{DataFolder(folder_)};
    EXPECT_EQ(settings.GetInt("Coin"), 1250);
    EXPECT_EQ(settings.GetInt("negative"), std::numeric_limits<int>::min());
    EXPECT_EQ(settings.GetFloat("volume"), 0.1f);  // bit for bit
    EXPECT_EQ(settings.GetString("beforeTime"), "1718000000000");
    EXPECT_EQ(settings.GetString("签到"), "领取成功");
    EXPECT_EQ(settings.GetInt("../../outside"), 7);
    EXPECT_FALSE(settings.HasKey("deleted"));

    std::vector<fs::path> files;
    // Exactly one file may remain: no temporary file from the atomic write and none named after a
    // key.
    for (const auto& entry : fs::directory_iterator(folder_)) files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<fs::path>{"settings.json"});
}

TEST_F(StoredSettingsTest, MissingKeyOrOtherTypeGivesTheDefault) {
    StoredSettings settings{DataFolder(folder_)};
    settings.SetInt("i", 3);
    settings.SetFloat("f", 2.5f);
    settings.SetString("s", "7");

    EXPECT_EQ(settings.GetInt("absent", -1), -1);
    EXPECT_EQ(settings.GetFloat("absent", 1.5f), 1.5f);
    EXPECT_EQ(settings.GetString("absent", "-1"), "-1");

    // No conversions: an int is not a float, "7" is not an int.
    EXPECT_EQ(settings.GetFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(settings.GetString("i", "d"), "d");
    EXPECT_EQ(settings.GetInt("f", 9), 9);
    EXPECT_EQ(settings.GetInt("s", 9), 9);
    EXPECT_TRUE(settings.HasKey("s"));

    // Setting another type replaces the value.
    settings.SetString("i", "now text");
    // The int 3 is gone, not kept beside the text, so the lookup falls back to the default.
    EXPECT_EQ(settings.GetInt("i", 0), 0);
    EXPECT_EQ(settings.GetString("i"), "now text");

    settings.DeleteAll();
    EXPECT_FALSE(settings.HasKey("f"));
    EXPECT_EQ(settings.GetInt("i", 4), 4);
}

TEST_F(StoredSettingsTest, CorruptFileIsKeptAsideAndSettingsStartEmpty) {
    const struct {
        const char* name;
        const char* text;
    } cases[] = {
        {"broken JSON", "{\"int\": {\"Coin\": 5"},
        {"empty file", ""},
        {"array instead of object", "[1, 2, 3]"},
        {"malformed UTF-8", "{\"string\": {\"k\": \"\xff\xfe\"}}"},
    };
    // One after the other: each is kept under a name of its own, none replaces the one before.
    int kept = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first file set aside has no number and later ones count from 2:
        // "settings.json.unreadable", then "settings.json.unreadable.2", and so on up to 4.
        const std::string aside = "settings.json.unreadable" + (kept == 0 ? std::string() : "." + std::to_string(kept + 1));
        ++kept;
        // Overwrites the good file that the previous round saved.
        WriteSettingsFile(c.text);
        // Opened before the settings, so that it catches what loading logs.
        LogCapture capture;
        {
            StoredSettings settings{DataFolder(folder_)};
            // The broken JSON case does contain a Coin of 5 before it breaks off; nothing from a
            // partly parsed file is used.
            EXPECT_EQ(settings.GetInt("Coin", -1), -1);
            EXPECT_TRUE(capture.ContainsSubstring("[Settings]: settings file"));
            EXPECT_TRUE(capture.ContainsSubstring("kept it as \"" + aside + "\""));
            ASSERT_EQ(capture.Entries().size(), 1u);
            EXPECT_EQ(capture.Entries()[0].level, LogLevel::Error);
            // The text is kept unchanged under the new name, and the original name is free again
            // for the next save.
            EXPECT_EQ(ReadWholeFile(File(aside.c_str())), std::optional<std::string>(c.text));
            EXPECT_FALSE(fs::exists(File("settings.json")));

            settings.SetInt("Coin", 2);
            ASSERT_TRUE(settings.Save());
        }
        EXPECT_EQ(StoredSettings(DataFolder(folder_)).GetInt("Coin"), 2);
    }
    EXPECT_EQ(ReadWholeFile(File("settings.json.unreadable")), std::optional<std::string>(cases[0].text));
}

// One bad value costs only itself. A whole number is accepted as a float, but 3000000000 is above
// the int maximum of 2147483647 and 1e300 is beyond the range of a float.
TEST_F(StoredSettingsTest, BadEntriesAreSkippedOneByOne) {
    WriteSettingsFile(R"({
        "int": {"good": 5, "text": "5", "fraction": 1.5, "huge": 3000000000, "negative": -4},
        "float": {"whole": 2, "text": "x", "tooBig": 1e300},
        "string": {"name": "ok", "number": 3},
        "bool": {"flag": true},
        "float_list": []
    })");
    LogCapture capture;
    StoredSettings settings{DataFolder(folder_)};
    EXPECT_EQ(settings.GetInt("good"), 5);
    EXPECT_EQ(settings.GetInt("negative"), -4);
    EXPECT_EQ(settings.GetFloat("whole"), 2.0f);
    EXPECT_EQ(settings.GetString("name"), "ok");
    for (const char* key : {"text", "fraction", "huge", "tooBig", "number", "flag"}) {
        EXPECT_FALSE(settings.HasKey(key)) << key;
    }
    EXPECT_TRUE(capture.Contains("[Settings]: ignored entry \"huge\" of section \"int\": not a valid int value"));
    EXPECT_TRUE(capture.Contains("[Settings]: ignored unknown section \"bool\""));
    // Three bad ints, two bad floats, one bad string and two unknown sections make eight entries,
    // one for each thing ignored.
    EXPECT_EQ(capture.Entries().size(), 8u);
    EXPECT_TRUE(fs::exists(File("settings.json")));  // a readable file is not moved aside
}

TEST_F(StoredSettingsTest, WritesAreBatchedUntilSaveOrFlush) {
    StoredSettings settings{DataFolder(folder_)};
    settings.SetInt("a", 1);
    settings.SetString("b", "x");
    EXPECT_TRUE(settings.IsDirty());
    EXPECT_FALSE(fs::exists(File("settings.json")));

    settings.Flush();
    EXPECT_FALSE(settings.IsDirty());
    ASSERT_TRUE(fs::exists(File("settings.json")));

    // Writing the value it already has changes nothing.
    settings.SetInt("a", 1);
    // Only a real change marks the settings dirty, so setting the same value again causes no
    // write.
    EXPECT_FALSE(settings.IsDirty());

    // A pending change is not on disk before the next write.
    settings.SetInt("a", 2);
    {
        StoredSettings other{DataFolder(folder_)};
        // The first object already answers 2 from memory; the file still holds the 1 from the
        // flush.
        EXPECT_EQ(other.GetInt("a"), 1);
    }
}

TEST_F(StoredSettingsTest, DestructorSavesPendingChanges) {
    { StoredSettings settings{DataFolder(folder_)}; settings.SetFloat("music", 0.25f); }
    // No Save or Flush was called, so the value can only have been written as the first object
    // went away.
    EXPECT_EQ(StoredSettings(DataFolder(folder_)).GetFloat("music"), 0.25f);
}

TEST_F(StoredSettingsTest, FailedWriteKeepsValuesAndRetriesOnlyOnChangeOrSave) {
    StoredSettings settings{DataFolder(folder_)};
    // Any read will do: it gets loading over with before the folder takes the file's name.
    settings.GetInt("load now");
    // A non-empty folder under the file's name makes the rename fail, even for root.
    fs::create_directories(File("settings.json") / "blocker");
    settings.SetInt("Level", 4);

    LogCapture capture;
    EXPECT_FALSE(settings.Save());
    EXPECT_TRUE(capture.ContainsSubstring("[Settings]: cannot save settings: "));
    // A failed save drops nothing: the value stays readable and still counts as unsaved.
    EXPECT_TRUE(settings.IsDirty());
    EXPECT_EQ(settings.GetInt("Level"), 4);

    settings.Flush();  // no retry every frame
    // The count stays at one because Flush did not try again; a retry would have failed and logged
    // a second entry.
    EXPECT_EQ(capture.Entries().size(), 1u);

    fs::remove_all(File("settings.json"));
    // The new value differs from 4, and that change is what lets Flush write again after the
    // failure.
    settings.SetInt("Level", 5);
    settings.Flush();
    EXPECT_FALSE(settings.IsDirty());
    EXPECT_EQ(capture.Entries().size(), 1u);
    EXPECT_EQ(StoredSettings(DataFolder(folder_)).GetInt("Level"), 5);
}

TEST_F(StoredSettingsTest, RefusesWhatTheFileCouldNotHold) {
    StoredSettings settings{DataFolder(folder_)};
    LogCapture capture;
    // The first byte announces a two-byte UTF-8 sequence, but the second is not a continuation
    // byte.
    settings.SetString("bad", "\xc3\x28");
    settings.SetInt("\xed\xa0\x80", 1);  // an encoded surrogate
    // JSON has no way to write NaN or infinity as a number.
    settings.SetFloat("nan", std::nanf(""));
    settings.SetFloat("inf", std::numeric_limits<float>::infinity());
    // One entry for each refused call, whether the key or the value was at fault.
    EXPECT_EQ(capture.Entries().size(), 4u);
    EXPECT_FALSE(settings.IsDirty());
    EXPECT_FALSE(settings.HasKey("bad"));
    EXPECT_FALSE(settings.HasKey("nan"));
    // Refused values leave nothing pending, and a save with nothing to write still succeeds.
    EXPECT_TRUE(settings.Save());
}

}  // namespace
}  // namespace Lumora
