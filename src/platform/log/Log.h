#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

enum class LogLevel { Info, Warning, Error };

// The one log of the process. Every message the game writes goes through here.
// Main thread only, like the rest of the engine layer.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Turns output off for the rest of the process; captures still see nothing after it.
    static void DisableForProcess();
    static bool IsDisabled();

    // Where messages go when no capture is installed (stderr by default). Pass nullptr to restore.
    using Sink = std::function<void(LogLevel, std::string_view)>;
    static void SetSink(Sink sink);
    // The default destination: stderr, with the level before every message but an info line.
    static void WriteToStderr(LogLevel level, std::string_view message);
};

struct LogEntry {
    LogLevel level;
    std::string message;
};

// Records every message while it lives (tests check exact texts). Captures nest: the newest one
// receives messages; when it ends the previous one receives them again. A capture does not echo.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    bool Contains(std::string_view message) const;       // exact text of one entry
    bool ContainsSubstring(std::string_view part) const;  // any entry containing part
    size_t Count(std::string_view message) const;
    void Clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
    LogCapture* previous_ = nullptr;
};

const char* ToString(LogLevel level);

}  // namespace Lumora
