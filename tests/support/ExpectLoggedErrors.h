#pragma once

#include <cstddef>

namespace Lumora {

// Declares that the code run while it lives may log errors: the test main lets them pass instead
// of failing the test. For tests that only allow errors; a test that checks what was logged uses
// a LogCapture, which declares every error it receives. Scopes nest and count across threads.
class ExpectLoggedErrors {
public:
    ExpectLoggedErrors();
    ~ExpectLoggedErrors();
    ExpectLoggedErrors(const ExpectLoggedErrors&) = delete;
    ExpectLoggedErrors& operator=(const ExpectLoggedErrors&) = delete;

    // Errors logged since this scope began (those a newer LogCapture took are not seen).
    size_t Count() const;

    // True while at least one scope lives.
    static bool Active();
    // Called by the test main for every error it lets pass.
    static void Record();

private:
    size_t countAtStart_;
};

}  // namespace Lumora
