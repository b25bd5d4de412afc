#pragma once

#include "platform/host/IHostBridge.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Lumora {

struct DesktopHostSettings {
    // How long a reward video "plays" before it counts as watched (unscaled seconds of Tick).
    float rewardDelaySeconds = 1.5f;
    // false: every video counts as skipped and no callback comes, as when the player closes it.
    bool rewardWatched = true;
    // How long an advertisement stays on screen (unscaled seconds); 0 only logs it.
    float advertisementSeconds = 1.0f;
    std::string rewardVideoMethod = "ShowAD_JL";
    // Where the watched report goes: the bridge's scene object and its method (no argument).
    std::string rewardObjectName = "ADSS";
    std::string rewardCallbackMethod = "RVCallBack";
    // Host methods that only show an advertisement overlay.
    std::vector<std::string> advertisementMethods = {"ShowAD_YS", "ShowAD_Panel", "ShowAD_Test"};
    // Three-argument queries ("SetEmail", ...) answered with this value to the asking object;
    // a query without an entry gets no answer (its control stays as authored).
    std::map<std::string, std::string, std::less<>> queryAnswers;
    // Answers of CallString by method.
    std::map<std::string, std::string, std::less<>> stringAnswers;
};

// What the stand-in host has on screen: an advertisement or a reward video, for whoever draws it.
struct DesktopHostShow {
    std::string method;  // the request being shown ("ShowAD_YS", "ShowAD_JL", ...)
    bool rewardVideo = false;
    float elapsed = 0.0f;   // unscaled seconds since it began
    float duration = 0.0f;  // when it ends
    bool onScreen = false;  // false from the request to the end of its frame, when the game loses focus

    float Remaining() const { return duration > elapsed ? duration - elapsed : 0.0f; }
};

// Stands in for the publisher's activity on desktop and in the simulator, so that every reward path
// can be played: a requested reward video is reported as watched after a short delay measured by
// Tick; an advertisement stays "on screen" for a while. The engine layer draws nothing: the
// layer above that chose this host shows CurrentShow(). Everything else is only logged
// ("[Host]: ...").
// One video plays at a time; a request while one plays is ignored, so one video pays out once.
// A reward video takes the screen from an advertisement; an advertisement asked for while a
// video plays is dropped (logged). A new advertisement restarts the one on screen.
//
// Like a phone's host activity, a show takes the screen and with it the game's focus: at the end
// of the frame that asked for it the focus handler hears false, then the show is on screen; when
// it ends the handler hears true before a watched video's report is posted.
class DesktopHostBridge final : public IHostBridge {
public:
    explicit DesktopHostBridge(DesktopHostSettings settings = {});

    void Call(std::string_view method) override;
    void Call(std::string_view method, std::string_view objectName, std::string_view callbackMethod,
              std::string_view value) override;
    std::optional<std::string> CallString(std::string_view method) override;
    void Tick(float unscaledDeltaSeconds) override;

    // The scene object (and method) that receives the watched report.
    void SetRewardReceiver(std::string objectName, std::string callbackMethod);
    // Who hears the game lose focus to a show (false) and get it back (true); empty: nobody.
    using FocusHandler = std::function<void(bool hasFocus)>;
    void SetFocusHandler(FocusHandler handler) { focusHandler_ = std::move(handler); }
    // Asked for or on screen.
    bool IsShowingRewardVideo() const { return show_ && show_->rewardVideo; }
    // What was asked for and is on screen, or about to be (onScreen false until the end of the
    // frame that asked for it).
    const std::optional<DesktopHostShow>& CurrentShow() const { return show_; }
    bool IsOnScreen() const { return show_ && show_->onScreen; }
    const DesktopHostSettings& Settings() const { return settings_; }

private:
    void Show(std::string_view method, bool rewardVideo, float duration);
    void TellFocus(bool hasFocus) const;

    DesktopHostSettings settings_;
    std::optional<DesktopHostShow> show_;
    FocusHandler focusHandler_;
};

}  // namespace Lumora
