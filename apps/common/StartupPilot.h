#pragma once

#include <cstdint>

namespace Lumora {

class Engine;

// Gets the publisher's screens out of the way as a player would, through their real buttons:
// agrees to the user agreement and privacy policy once the panel is up, and closes the
// eye-protection notice whenever it shows. The autopilot's runs from the splash call BeforeFrame
// before every engine frame.
class StartupPilot {
public:
    static constexpr const char* kAgreeButton = "Policy Canvas/Splash/policy/Card/Agree";
    static constexpr const char* kCloseNoticeButton = "Eye Protection/Notice/Card/Close";
    // Frames a button is up before it is pressed, as a player's reaction (a control that has
    // just appeared is bound on its first frame).
    static constexpr int kReactionFrames = 10;

    explicit StartupPilot(Engine& engine) : engine_(engine) {}

    void BeforeFrame();

    bool Agreed() const { return agreed_; }
    int NoticesClosed() const { return noticesClosed_; }

private:
    // Presses the button once it has been clickable for kReactionFrames frames in a row.
    bool PressWhenReady(const char* path, int& readyFrames);

    Engine& engine_;
    bool agreed_ = false;
    int noticesClosed_ = 0;
    int agreeReady_ = 0;
    int closeReady_ = 0;
};

}  // namespace Lumora
