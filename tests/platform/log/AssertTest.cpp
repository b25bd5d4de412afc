/*
 * Exercises the assert macro and the replaceable handler it reports to. A failed condition packs
 * its place, text and message into a record for the current handler, and the program goes on if
 * that handler returns. The handler is shared state, so the tests swap it through a scope object,
 * put it back by hand, or change it in a child process.
 */
#include "platform/log/Assert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Lumora {
namespace {

// Keeps its own strings, so an entry stays valid after the handler returns.
struct Seen {
    std::string file;
    int line = 0;
    std::string condition;
    std::string message;
};

// The handler holds a reference to the vector, which must outlive it; tests declare the vector
// first.
AssertHandler RecordInto(std::vector<Seen>& seen) {
    return [&seen](const AssertFailure& f) { seen.push_back({f.file, f.line, f.condition, std::string(f.message)}); };
}

TEST(AssertTest, AHoldingAssertNeverBuildsItsMessage) {
    int built = 0;
    auto message = [&] {
        ++built;
        return std::string("built");
    };
    // The macro must evaluate its message only on failure, so the counter stays at zero.
    for (int i = 0; i < 3; ++i) LUMORA_ASSERT(i < 3, message());
    EXPECT_EQ(built, 0);
}

TEST(AssertTest, AFailedAssertHandsFileLineConditionAndMessageToTheHandler) {
    std::vector<Seen> seen;
    ScopedAssertHandler handler(RecordInto(seen));
    const int index = 7;
    const int size = 4;
    // Holds only while the assert is on the very next line; anything inserted between them breaks
    // the comparison.
    const int line = __LINE__ + 1;
    LUMORA_ASSERT(index < size, "index " + std::to_string(index) + " past " + std::to_string(size));
    bool wentOn = true;  // the handler returned: execution goes on after the assert

    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NE(seen[0].file.find("AssertTest.cpp"), std::string::npos);
    EXPECT_EQ(seen[0].line, line);
    EXPECT_EQ(seen[0].condition, "index < size");
    EXPECT_EQ(seen[0].message, "index 7 past 4");
    EXPECT_TRUE(wentOn);
}

TEST(AssertTest, ScopedHandlersNestAndPutThePreviousOneBack) {
    std::vector<Seen> outer;
    std::vector<Seen> inner;
    ScopedAssertHandler outerHandler(RecordInto(outer));
    {
        ScopedAssertHandler innerHandler(RecordInto(inner));
        LUMORA_ASSERT(false, "to the inner handler");
    }
    LUMORA_ASSERT(false, "to the outer handler");

    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].message, "to the inner handler");
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0].message, "to the outer handler");
}

TEST(AssertTest, SetAssertHandlerReturnsTheHandlerItReplaces) {
    std::vector<Seen> seen;
    AssertHandler previous = SetAssertHandler(RecordInto(seen));
    // Reinstalls the earlier handler and gets the recorder back in return.
    AssertHandler mine = SetAssertHandler(std::move(previous));
    ASSERT_TRUE(mine);
    mine({"f.cpp", 1, "c", "handed back"});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].message, "handed back");
}

TEST(AssertTest, TheDefaultHandlerPrintsWhereAndWhyAndAborts) {
    // The block runs in a child process, so neither the abort nor the handler change reaches the
    // other tests.
    EXPECT_DEATH(
        {
            SetAssertHandler(nullptr);
            LUMORA_ASSERT(2 < 1, "two is not below one");
        },
        "AssertTest\\.cpp:[0-9]+: assertion failed: 2 < 1: two is not below one");
}

}  // namespace
}  // namespace Lumora
