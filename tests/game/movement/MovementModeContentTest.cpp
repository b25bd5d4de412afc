/*
 * Checks how the movement mode records are read from JSON and how problems in them are reported.
 * Load takes a content folder and finds the file below it, while LoadText is given the text and a
 * file name for its messages; both return a database together with a list of errors. Problems with
 * the records of a readable file are listed one by one, whereas malformed JSON, an unknown mode
 * name or an unknown key leaves the database empty with a single error. In the failing LoadText
 * cases the database pointer is still set, so callers have to look at the errors and not at the
 * pointer.
 */
#include "game/movement/MovementModeContent.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora {
namespace {

// Opens each expected message of the LoadText cases. The text to parse is passed in beside it.
constexpr const char* kFile = "movement/MovementModeDatabase.json";

// Turns the errors into plain strings, keeping their order, so that whole lists can be compared
// and printed when a check fails.
std::vector<std::string> Lines(const std::vector<ContentError>& errors) {
    std::vector<std::string> lines;
    for (const ContentError& e : errors) lines.push_back(e.ToString());
    return lines;
}

TEST(MovementModeContent, TheShippedModesLoadCleanlyWithOneRecordPerMode) {
    LogCapture capture;
    // A relative path, so the test has to run from the directory that holds the content folder.
    MovementModeContentLoad load = MovementModeContent::Load("content");
    EXPECT_TRUE(load.Ok()) << ::testing::PrintToString(Lines(load.errors));
    ASSERT_NE(load.database, nullptr);
    EXPECT_EQ(load.database->ModesCount(), 2);
    EXPECT_NE(load.database->GetModeData(MovementModeType::Classic), nullptr);
    EXPECT_NE(load.database->GetModeData(MovementModeType::Sideways), nullptr);
}

TEST(MovementModeContent, RecordsAreReadFieldByFieldAndFoundByTypeInListOrder) {
    // The two records name their mode in different ways, one by its name and one by the number 1,
    // which stands for Classic. Sideways comes first, so the list order differs from that of the
    // shipped checks above.
    MovementModeContentLoad load = MovementModeContent::LoadText(kFile, R"({ "movementModes": [
        { "movementModeType": "Sideways", "forwardSpeed": { "enabled": false, "value": 2.5 },
          "obstaclesMovementSpeed": { "enabled": true, "value": 7 } },
        { "movementModeType": 1, "forwardSpeed": { "enabled": true, "value": 9 } } ] })");
    ASSERT_TRUE(load.Ok()) << ::testing::PrintToString(Lines(load.errors));
    const MovementModeDatabase& db = *load.database;
    const MovementModeData* sideways = db.GetModeData(MovementModeType::Sideways);
    // Compares addresses: both lookups must lead to the same record, not to equal copies.
    ASSERT_EQ(sideways, db.GetModeData(0));
    EXPECT_FALSE(sideways->ForwardMovementEnabled());
    EXPECT_EQ(sideways->ForwardSpeed(), 2.5f);  // the value is kept whatever the flag says
    EXPECT_TRUE(sideways->ObstaclesMovementEnabled());
    EXPECT_EQ(sideways->ObstaclesMovementSpeed(), 7.0f);
    const MovementModeData* classic = db.GetModeData(MovementModeType::Classic);
    ASSERT_EQ(classic, db.GetModeData(1));
    EXPECT_EQ(classic->ForwardSpeed(), 9.0f);
    EXPECT_FALSE(classic->ObstaclesMovementEnabled());  // left out: off, 0
    // With two records, 2 is just past the end and -1 lies before the start. Both give null, so a
    // caller has to check the result.
    EXPECT_EQ(db.GetModeData(2), nullptr);
    EXPECT_EQ(db.GetModeData(-1), nullptr);
}

TEST(MovementModeContent, BrokenRecordsAreReportedWithFileAndRecordPath) {
    // These two records have no faults, so that a case can add one problem to a complete set.
    // Without the sideways record, a case would also report that mode as missing.
    const std::string classic = R"({ "movementModeType": "Classic", "forwardSpeed": { "enabled": true, "value": 8 } })";
    const std::string sideways = R"({ "movementModeType": "Sideways", "obstaclesMovementSpeed": { "enabled": true, "value": 8 } })";
    struct Case {
        const char* name;
        std::string text;
        // The complete list in the order of reporting. Record numbers in the paths count from 0,
        // so /movementModes/2 is the third record.
        std::vector<std::string> errors;
    } cases[] = {
        {"an empty list", R"({ "movementModes": [] })",
         {std::string(kFile) + ": /movementModes: no movement modes; every level needs the record of its mode"}},
        {"a record without its type", "{ \"movementModes\": [" + classic + ", " + sideways + R"(, { "forwardSpeed": { "value": 1 } } ] })",
         {std::string(kFile) + ": /movementModes/2/movementModeType: missing; name the mode this record is for (Classic or Sideways)"}},
        {"a second record of a mode", "{ \"movementModes\": [" + classic + ", " + sideways + ", " + classic + "] }",
         {std::string(kFile) + ": /movementModes/2/movementModeType: a second record of mode Classic; only the first (/movementModes/0) is used"}},
        {"negative speeds",
         "{ \"movementModes\": [" + sideways +
             R"(, { "movementModeType": "Classic", "forwardSpeed": { "enabled": true, "value": -2 },
                    "obstaclesMovementSpeed": { "enabled": false, "value": -0.5 } } ] })",
         {std::string(kFile) + ": /movementModes/1/forwardSpeed/value: a speed must not be negative, got -2",
          std::string(kFile) + ": /movementModes/1/obstaclesMovementSpeed/value: a speed must not be negative, got -0.5"}},
        {"a mode without a record", "{ \"movementModes\": [" + classic + "] }",
         {std::string(kFile) + ": /movementModes: no record of mode Sideways; a level of that mode could not move"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        MovementModeContentLoad load = MovementModeContent::LoadText(kFile, c.text);
        // Nothing beyond the listed errors may appear. An empty list gives one error and not one
        // more for each absent mode, and a negative speed is reported even when its flag is off,
        // as with -0.5.
        EXPECT_EQ(Lines(load.errors), c.errors);
        // Each error also has to reach the log, for callers that do not look at the returned list.
        for (const std::string& line : c.errors) EXPECT_TRUE(capture.Contains(line)) << line;
        ASSERT_NE(load.database, nullptr);
    }
}

TEST(MovementModeContent, AFileThatCannotBeReadLeavesAnEmptyDatabaseAndSaysWhy) {
    struct Case {
        const char* name;
        std::string text;
        // Compared as a beginning only, so the wording after it can change without breaking the
        // test.
        std::string expected;  // part of the one error
    } cases[] = {
        {"malformed JSON", "{ \"movementModes\": [", std::string(kFile) + ": /: malformed JSON"},
        {"an unknown mode name", R"({ "movementModes": [ { "movementModeType": "Diagonal" } ] })",
         std::string(kFile) + ": /movementModes/0/movementModeType: "},
        {"an unknown key", R"({ "movementModes": [ { "movementModeType": "Classic", "speed": 3 } ] })",
         std::string(kFile) + ": /movementModes/0/speed: unknown field \"speed\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        MovementModeContentLoad load = MovementModeContent::LoadText(kFile, c.text);
        // Exactly one error: the modes that are absent as a result are not reported on top of the
        // real cause. The assert also guards the indexing below.
        ASSERT_EQ(load.errors.size(), 1u) << ::testing::PrintToString(Lines(load.errors));
        EXPECT_TRUE(load.errors[0].ToString().starts_with(c.expected)) << load.errors[0].ToString();
        ASSERT_NE(load.database, nullptr);
        // One unknown key discards the whole file, even though the type of that record is valid.
        EXPECT_EQ(load.database->ModesCount(), 0);
    }

    LogCapture capture;
    MovementModeContentLoad missing = MovementModeContent::Load("no-such-content");
    ASSERT_EQ(missing.errors.size(), 1u);
    // The folder given to Load is part of the reported path, and the lone / stands for the file as
    // a whole instead of one record.
    EXPECT_TRUE(missing.errors[0].ToString().starts_with("no-such-content/movement/MovementModeDatabase.json: /: "))
        << missing.errors[0].ToString();
}

}  // namespace
}  // namespace Lumora
