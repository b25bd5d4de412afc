#pragma once

#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Assert.h"

namespace Lumora {

struct CapturedAssert {
    std::string file;
    int line = 0;
    std::string condition;
    std::string message;
};

// Records every failed LUMORA_ASSERT while it lives instead of aborting, so that a test can check
// that a misuse is caught. Execution goes on after each recorded assert, as the asserting code's
// early return allows. Captures nest like any handler.
class AssertCapture {
public:
    AssertCapture();
    AssertCapture(const AssertCapture&) = delete;
    AssertCapture& operator=(const AssertCapture&) = delete;

    std::vector<CapturedAssert> Failures() const;
    size_t Count() const;
    bool ContainsMessage(std::string_view part) const;  // any recorded message containing part

private:
    mutable std::mutex mutex_;
    std::vector<CapturedAssert> failures_;
    ScopedAssertHandler handler_;  // last: installed once the members above exist
};

}  // namespace Lumora
