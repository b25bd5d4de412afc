/*
 * Turns a text script into pointer events and replays them into the UI frame by frame. Load reads
 * a file and passes its text to Parse, which gives up at the first bad line and returns no partial
 * script. InjectFrame walks the events with a cursor that is never rewound, asking FrameOf which
 * are due. It can stop at the first event that is not due, because Parse refuses times that go
 * down; callers should pass rising frame numbers.
 */
#include "InputScript.h"

#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

namespace Lumora {
namespace {

bool ParseNumber(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads "inf" and "nan", which would slip through or upset the range checks
    // and clamping later, so finite values are required here.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

bool ParseInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::optional<InputScript> InputScript::Parse(std::string_view text, const std::string& file, std::string& error) {
    InputScript script;
    std::istringstream lines{std::string(text)};
    std::string line;
    int lineNumber = 0;
    double lastSeconds = 0.0;
    std::string lastText = "0";
    while (std::getline(lines, line)) {
        ++lineNumber;
        const std::string where = file + ":" + std::to_string(lineNumber) + ": ";
        // Cutting at the hash allows a comment after an event too. A line left with no fields is
        // skipped but still counted, so error messages give the real line number.
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) fields.push_back(word);
        if (fields.empty()) continue;
        if (fields.size() < 4 || fields.size() > 5) {
            error = where + "expected \"seconds kind x y [pointer]\", got " + std::to_string(fields.size()) + " fields";
            return std::nullopt;
        }
        ScriptedPointerEvent event;
        if (!ParseNumber(fields[0], event.seconds) || event.seconds < 0.0 || event.seconds > kMaxSeconds) {
            error = where + "the time must be a number of seconds from 0 to " +
                    std::to_string(static_cast<long long>(kMaxSeconds)) +
                    ", not \"" + fields[0] + "\"";
            return std::nullopt;
        }
        // Equal times pass, and such events keep their file order. The message quotes both times
        // as they were written, which is why the text is kept beside the number.
        if (event.seconds < lastSeconds) {
            error = where + "times must not go down (" + fields[0] + " comes after " + lastText + ")";
            return std::nullopt;
        }
        lastSeconds = event.seconds;
        lastText = fields[0];
        if (fields[1] == "press") {
            event.kind = ScriptedPointerEvent::Kind::Press;
        } else if (fields[1] == "drag") {
            event.kind = ScriptedPointerEvent::Kind::Drag;
        } else if (fields[1] == "release") {
            event.kind = ScriptedPointerEvent::Kind::Release;
        } else {
            error = where + "the kind must be press, drag or release, not \"" + fields[1] + "\"";
            return std::nullopt;
        }
        double x = 0.0;
        double y = 0.0;
        if (!ParseNumber(fields[2], x) || !ParseNumber(fields[3], y)) {
            error = where + "x and y must be numbers of screen pixels";
            return std::nullopt;
        }
        // Kept in float range (a double past it does not convert); the screen's edge comes later.
        constexpr double kFar = 1e9;
        event.position = {static_cast<float>(std::clamp(x, -kFar, kFar)), static_cast<float>(std::clamp(y, -kFar, kFar))};
        // Pointer ids stay small: the test helpers' own clicks use an id of their own far above.
        if (fields.size() == 5 && (!ParseInt(fields[4], event.pointer) || event.pointer < 0 || event.pointer > kMaxPointer)) {
            error = where + "the pointer must be a whole number from 0 to " + std::to_string(kMaxPointer) + ", not \"" +
                    fields[4] + "\"";
            return std::nullopt;
        }
        script.events_.push_back(event);
    }
    return script;
}

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
    // Binary mode leaves carriage returns in the text on Windows-style files. They do no harm,
    // since Parse splits fields on whitespace.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file copies nothing and sets the fail state on the text stream, but its string is
    // still empty and Parse returns a script without events.
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

// Rounds up to the first frame that begins at or after the time. At 1/60 s, 0.5 is 30 frames and
// stays at 30, while 0.51 is 30.6 and becomes 31.
uint64_t InputScript::FrameOf(double seconds, double frameSeconds) {
    // The tolerance keeps a time written as a whole frame (0.5 at 1/60 s) on that frame.
    const double frames = std::ceil(seconds / frameSeconds - 1e-6);
    // A frame count past what a uint64 holds (or none at all) is never reached.
    constexpr double kNever = 18446744073709549568.0;  // the largest double below 2^64
    // The negated test also catches NaN, as from a time of 0 with a frame time of 0. Converting
    // such a value, or one too large, to an integer would be undefined.
    if (!(frames < kNever)) return UINT64_MAX;
    // A time of 0 becomes ceil(-0.000001), which is minus zero, and so belongs to frame 0.
    return frames > 0.0 ? static_cast<uint64_t>(frames) : 0;
}

size_t InputScript::InjectFrame(uint64_t frame, double frameSeconds, UiSystem& ui) {
    size_t queued = 0;
    // Comparing with <= instead of == means that events of a frame the caller skipped are still
    // delivered, late, on the next call.
    while (next_ < events_.size() && FrameOf(events_[next_].seconds, frameSeconds) <= frame) {
        const ScriptedPointerEvent& e = events_[next_++];
        // A finger never leaves the screen: a position past its edge (however far) is at the edge.
        const Vec2 size = ui.GetScreen().size;
        // std::clamp needs its upper bound to be no lower than the bottom one, so a negative
        // screen size is treated as 0. On a screen 1080 wide, x = 1200 is delivered as 1080.
        const Vec2 position{std::clamp(e.position.x, 0.0f, std::max(size.x, 0.0f)),
                            std::clamp(e.position.y, 0.0f, std::max(size.y, 0.0f))};
        switch (e.kind) {
            case ScriptedPointerEvent::Kind::Press: ui.PointerDown(e.pointer, position); break;
            case ScriptedPointerEvent::Kind::Drag: ui.PointerMove(e.pointer, position); break;
            case ScriptedPointerEvent::Kind::Release: ui.PointerUp(e.pointer, position); break;
        }
        ++queued;
    }
    return queued;
}

}  // namespace Lumora
