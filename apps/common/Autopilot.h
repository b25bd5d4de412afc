#pragma once

#include "platform/math/Vec2.h"

#include <cstdint>
#include <string>

namespace Lumora {

class Engine;

// How one level went, as lumora-sim prints it.
struct LevelOutcome {
    int level = 0;              // the level number as the save counts it (0 first)
    std::string outcome;        // "complete", "fail" or "timeout"
    int stage = 0;              // the stage reached (1, or 2 once the first finish is crossed)
    double gameTime = 0.0;      // scaled seconds from the press of play
    int64_t money = 0;          // money earned during the level
    int squad = 0;              // squad members at the end
    uint64_t frames = 0;        // frames from the press of play to the outcome

    std::string ToJson() const;
};

// Plays the Game scene as a player would: presses the real buttons of the pages by their object
// paths and steers with a held, dragged pointer through the UI event system (AutopilotSteering
// picks where to run). Call BeforeFrame before every engine frame.
class Autopilot {
public:
    explicit Autopilot(Engine& engine);

    // Feeds this frame's input. While a level plays it steers; on the menu it presses play once
    // `wantPlay` is set.
    void BeforeFrame();

    // Plays the level the save says is next, from the menu, until it completes or fails (then the
    // pages are taken back to the menu) or maxFrames pass.
    LevelOutcome PlayLevel(uint64_t maxFrames);

    // True while a level is being played (from the press of play to its outcome).
    bool IsPlaying() const { return playing_; }

private:
    void Steer();
    void ReleasePointer();
    bool PressMenuPlay();
    // Takes the page shown after an outcome back to the main menu; false if it has no way back.
    bool LeaveOutcomePage(bool completed);

    Engine& engine_;
    bool playing_ = false;
    bool pointerDown_ = false;
    Vec2 pointer_;
    uint64_t steerFrame_ = 0;
    float targetX_ = 0.0f;
};

}  // namespace Lumora
