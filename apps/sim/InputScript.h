#pragma once

#include "platform/math/Vec2.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

class UiSystem;

// Scripted pointer input for lumora-sim (--input FILE): timed presses, drags and releases fed
// through the UI event system at exact frames, so that a run can be repeated bit for bit.
//
// The text format, one event per line; '#' starts a comment, blank lines are skipped:
//
//     # seconds  kind     x     y     [pointer]
//     0.5        press    540   600
//     0.6        drag     700   600
//     1.0        release  700   600
//
// - seconds: when the event happens, counted from the first scripted frame (with --play, the
//   first frame after the play button was pressed; otherwise the first frame of the run), from 0
//   to 1000000 (about eleven days of play). Times never go down from one line to the next.
// - kind: press (the pointer goes down), drag (it moves; while down this drags whatever it
//   pressed), release (it goes up).
// - x, y: screen pixels, origin at the bottom-left corner, y up (1080 x 1920 by default). A
//   position off the screen is delivered at its edge, as a finger cannot leave the glass.
// - pointer: which finger, a whole number from 0 to 99; 0 when left out.
//
// An event at time t is delivered at the start of the first frame that begins at or after t
// (frame n begins at n times the frame time), after the events of earlier lines.
struct ScriptedPointerEvent {
    enum class Kind { Press, Drag, Release };

    double seconds = 0.0;
    Kind kind = Kind::Press;
    Vec2 position;
    int pointer = 0;
};

class InputScript {
public:
    static constexpr int kMaxPointer = 99;
    static constexpr double kMaxSeconds = 1e6;

    // The events of `text`, or nothing with `error` set to "<file>:<line>: <what is wrong>".
    static std::optional<InputScript> Parse(std::string_view text, const std::string& file, std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<ScriptedPointerEvent>& Events() const { return events_; }

    // The scripted frame an event belongs to at a fixed frame time (UINT64_MAX: one never reached).
    static uint64_t FrameOf(double seconds, double frameSeconds);
    // Queues on `ui` the events of scripted frame `frame` (each event once, in file order).
    // Returns how many it queued.
    size_t InjectFrame(uint64_t frame, double frameSeconds, UiSystem& ui);
    // Events not injected yet.
    size_t Remaining() const { return events_.size() - next_; }

private:
    std::vector<ScriptedPointerEvent> events_;
    size_t next_ = 0;
};

}  // namespace Lumora
