/*
 * Checks how the test main judges logged errors and failed asserts, by causing each fault on
 * purpose. Failures that should happen are intercepted by GoogleTest's own helpers or confined to
 * a death test, so they do not fail this program. The tests rely on the log sink and assert
 * handler that the test main installs before each test.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

#include "AssertCapture.h"
#include "ExpectLoggedErrors.h"
#include "platform/log/Assert.h"
#include "platform/log/Log.h"

namespace Lumora {
namespace {

TEST(TestMainTest, AnUndeclaredErrorFailsTheTestAndNamesItsText) {
    EXPECT_NONFATAL_FAILURE(Log::Error("[Probe]: the undeclared error"), "[Probe]: the undeclared error");
}

TEST(TestMainTest, AnUndeclaredErrorOfAnotherThreadFailsTheTestToo) {
    // The plain macro intercepts only the failures of its own thread. The join is part of the
    // statement, so the worker has reported before interception ends.
    EXPECT_NONFATAL_FAILURE_ON_ALL_THREADS(std::thread([] { Log::Error("[Probe]: from a worker"); }).join(),
                                           "[Probe]: from a worker");
}

TEST(TestMainTest, WarningsAndInfoLinesNeverFail) {
    ::testing::TestPartResultArray results;
    {
        ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &results);
        Log::Warning("[Probe]: a warning");
        Log::Info("[Probe]: an info line");
    }
    EXPECT_EQ(results.size(), 0);
}

TEST(TestMainTest, ACaptureDeclaresTheErrorsItReceives) {
    LogCapture log;
    Log::Error("[Probe]: captured");
    EXPECT_TRUE(log.Contains("[Probe]: captured"));
}

TEST(TestMainTest, AnExpectScopeAllowsAndCountsErrorsUntilItEnds) {
    {
        ExpectLoggedErrors errors;
        Log::Error("[Probe]: allowed");
        {
            ExpectLoggedErrors inner;
            Log::Error("[Probe]: allowed twice over");
            // The inner scope began with the total one higher, so it counts only its own error,
            // while the outer one counts both.
            EXPECT_EQ(inner.Count(), 1u);
        }
        EXPECT_EQ(errors.Count(), 2u);
    }
    EXPECT_NONFATAL_FAILURE(Log::Error("[Probe]: after the scope"), "[Probe]: after the scope");
}

TEST(TestMainTest, AFailedAssertAbortsWithTheTestNameAndTheMessage) {
    // The statement runs in a child process, so the abort ends only that one; the text is matched
    // against its stderr.
    EXPECT_DEATH(LUMORA_ASSERT(1 + 1 == 3, "arithmetic is broken"),
                 "TestMainTest\\.AFailedAssertAbortsWithTheTestNameAndTheMessage: LUMORA_ASSERT failed.*"
                 "1 \\+ 1 == 3: arithmetic is broken");
}

TEST(TestMainTest, ACapturedAssertIsRecordedAndTheTestGoesOn) {
    AssertCapture asserts;
    LUMORA_ASSERT(false, "recorded, not fatal");
    ASSERT_EQ(asserts.Count(), 1u);
    EXPECT_EQ(asserts.Failures()[0].message, "recorded, not fatal");
}

}  // namespace
}  // namespace Lumora
