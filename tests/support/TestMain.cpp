// The main of every test program. Beyond GoogleTest's own main it makes two kinds of fault fail
// the test that caused them:
// - an error logged that the test did not declare: errors a LogCapture receives are declared (the
//   test reads its log), and so are those logged inside an ExpectLoggedErrors scope; warnings and
//   info lines never fail;
// - a failed LUMORA_ASSERT: reported with the test's name and the assert's message, then the
//   program aborts (going on after a broken invariant is not safe). A test that checks an assert
//   installs an AssertCapture, which records instead.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ExpectLoggedErrors.h"
#include "platform/log/Assert.h"
#include "platform/log/Log.h"

namespace Lumora {
namespace {

std::string CurrentTestName() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!test) return "(outside any test)";
    return std::string(test->test_suite_name()) + "." + test->name();
}

void CheckLogLine(LogLevel level, std::string_view message) {
    Log::WriteToStderr(level, message);
    if (level != LogLevel::Error) return;
    if (ExpectLoggedErrors::Active()) {
        ExpectLoggedErrors::Record();
        return;
    }
    ADD_FAILURE() << "Unexpected error logged: \"" << message
                  << "\"\n(declare it: capture it with a LogCapture and check its text, or allow it with "
                     "ExpectLoggedErrors)";
}

void ReportAssertAndAbort(const AssertFailure& failure) {
    std::fprintf(stderr, "[  FAILED  ] %s: LUMORA_ASSERT failed\n", CurrentTestName().c_str());
    AbortOnAssert(failure);
}

// Installs the log sink and the assert handler for the run, again before each test (so that one
// test that replaced either does not change the judging of the next), and puts the defaults back
// at its end, so that nothing a test program does after its tests is judged by them.
class FaultListener : public ::testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const ::testing::UnitTest&) override { Install(); }
    void OnTestStart(const ::testing::TestInfo&) override { Install(); }
    void OnTestProgramEnd(const ::testing::UnitTest&) override {
        SetAssertHandler(nullptr);
        Log::SetSink(nullptr);
    }

private:
    static void Install() {
        Log::SetSink(CheckLogLine);
        SetAssertHandler(ReportAssertAndAbort);
    }
};

}  // namespace
}  // namespace Lumora

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new Lumora::FaultListener);
    return RUN_ALL_TESTS();
}
