/*
 * Keeps one process-wide assert handler behind a mutex and routes each failure to it, or to
 * AbortOnAssert when none is set.
 */
#include "platform/log/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace Lumora {
namespace {

std::mutex gHandlerMutex;
AssertHandler gHandler;

}  // namespace

AssertHandler SetAssertHandler(AssertHandler handler) {
    std::lock_guard lock(gHandlerMutex);
    // The old handler moves out to the caller, so it is not destroyed while the lock is held.
    AssertHandler previous = std::move(gHandler);
    gHandler = std::move(handler);
    return previous;
}

void AbortOnAssert(const AssertFailure& failure) {
    // The message is a view that need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "%s:%d: assertion failed: %s: %.*s\n", failure.file, failure.line, failure.condition,
                 static_cast<int>(failure.message.size()), failure.message.data());
    std::fflush(stderr);
    std::abort();
}

void AssertFailed(const char* file, int line, const char* condition, std::string_view message) {
    // A copy, called outside the lock: a handler may assert itself or install another handler.
    AssertHandler handler;
    {
        std::lock_guard lock(gHandlerMutex);
        handler = gHandler;
    }
    const AssertFailure failure{file, line, condition, message};
    if (handler) {
        handler(failure);
    } else {
        AbortOnAssert(failure);
    }
}

}  // namespace Lumora
