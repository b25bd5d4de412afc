#include "core/save/GlobalSave.h"
#include "game/flow/LevelNumberSave.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace Lumora {
namespace {

// The stored form is part of the save file's format: the key must stay "levelNumber", and a
// damaged value leaves the record at its default rather than at some other level.
TEST(LevelNumberSave, StoredAsLevelNumberAndReadBackLeniently) {
    LevelNumberSave record;
    record.SetLevelNumber(6);
    record.IncrementLevelNumber();
    EXPECT_EQ(ToCompactJson(record), R"({"levelNumber":7})");

    struct Case {
        const char* stored;
        int expected;
    } cases[] = {
        {R"({"levelNumber":3})", 3},
        {R"({"levelNumber":"3"})", 0},  // wrong kind: the default stays
        {R"({})", 0},
        {R"([1,2])", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        LogCapture capture;  // a value of the wrong kind is reported
        LevelNumberSave read;
        read.ReadJson(SaveJson::parse(c.stored));
        EXPECT_EQ(read.LevelNumber(), c.expected);
    }
}

}  // namespace
}  // namespace Lumora
