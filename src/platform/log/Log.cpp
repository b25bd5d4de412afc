/*
 * Routes each log line to one of three places: the calling thread's innermost capture, the
 * installed sink, or stderr. Write tries them in that order, after a process-wide switch that
 * drops everything, captured lines included. Captures belong to one thread and are filled without
 * a lock, while the sink and stderr share a mutex.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace Lumora {
namespace {

std::atomic<bool> gDisabled{false};
thread_local LogCapture* tCapture = nullptr;
// The sink and stderr are shared by every thread: one writer at a time, so lines never mix and a
// sink needs no lock of its own.
std::mutex gSinkMutex;
Log::Sink gSink;

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "?";
}

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::Write(LogLevel level, std::string_view message) {
    // Relaxed order is enough because the flag publishes no other data.
    if (gDisabled.load(std::memory_order_relaxed)) return;
    if (tCapture) {
        tCapture->entries_.push_back({level, std::string(message)});
        return;
    }
    std::lock_guard lock(gSinkMutex);
    if (gSink) {
        // The sink runs with gSinkMutex held, and that mutex is not recursive, so a sink must not
        // log or call SetSink itself.
        gSink(level, message);
    } else {
        WriteToStderr(level, message);
    }
}

void Log::WriteToStderr(LogLevel level, std::string_view message) {
    // Info lines go out bare and the others carry their level, as in "error: disk full".
    if (level == LogLevel::Info) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
    } else {
        std::fprintf(stderr, "%s: %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
    }
}

void Log::DisableForProcess() { gDisabled.store(true, std::memory_order_relaxed); }
bool Log::IsDisabled() { return gDisabled.load(std::memory_order_relaxed); }
void Log::SetSink(Sink sink) {
    std::lock_guard lock(gSinkMutex);
    gSink = std::move(sink);
}

// Captures form a stack through previous_, so they must end in reverse order of creation, on the
// thread that made them.
LogCapture::LogCapture() : previous_(tCapture) { tCapture = this; }
LogCapture::~LogCapture() { tCapture = previous_; }

bool LogCapture::Contains(std::string_view message) const { return Count(message) > 0; }

bool LogCapture::ContainsSubstring(std::string_view part) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const LogEntry& e) { return e.message.find(part) != std::string::npos; });
}

size_t LogCapture::Count(std::string_view message) const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(),
                                             [&](const LogEntry& e) { return e.message == message; }));
}

}  // namespace Lumora
