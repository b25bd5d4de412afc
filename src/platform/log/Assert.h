#pragma once

#include <functional>
#include <string_view>

// LUMORA_ASSERT(condition, message): for broken invariants of our own code (calls out of order, a
// null or an index only our own code can produce). Bad content and outside input are logged errors
// instead, and the game goes on. On in every build type, because these guard memory safety; the
// message is evaluated only when the condition fails, so a holding assert costs one branch.
//
// The default handler writes file, line, condition and message to stderr and aborts. Tests install
// a handler that records the failure instead; when a handler returns, execution goes on after the
// assert, so a converted check keeps its early return behind it.
#define LUMORA_ASSERT(condition, message)                                                  \
    do {                                                                                   \
        if (!(condition)) [[unlikely]] {                                                   \
            ::Lumora::AssertFailed(__FILE__, __LINE__, #condition, (message));             \
        }                                                                                  \
    } while (false)

namespace Lumora {

struct AssertFailure {
    const char* file;
    int line;
    const char* condition;
    std::string_view message;
};

// Called on every failed assert; may be called from any thread that runs an engine.
using AssertHandler = std::function<void(const AssertFailure&)>;

// Installs the handler of the process and returns the one it replaces; nullptr restores the default.
AssertHandler SetAssertHandler(AssertHandler handler);

// Installs a handler for its lifetime and puts the previous one back at its end (handlers nest).
class ScopedAssertHandler {
public:
    explicit ScopedAssertHandler(AssertHandler handler) : previous_(SetAssertHandler(std::move(handler))) {}
    ~ScopedAssertHandler() { SetAssertHandler(std::move(previous_)); }
    ScopedAssertHandler(const ScopedAssertHandler&) = delete;
    ScopedAssertHandler& operator=(const ScopedAssertHandler&) = delete;

private:
    AssertHandler previous_;
};

// The default handler: reports the failure on stderr and aborts.
[[noreturn]] void AbortOnAssert(const AssertFailure& failure);

// The one entry of LUMORA_ASSERT: kept out of line so that the check stays small at every call site.
[[gnu::cold]] [[gnu::noinline]] void AssertFailed(const char* file, int line, const char* condition,
                                                  std::string_view message);

}  // namespace Lumora
