/*
 * Stands in for the host on desktop: it logs requests, gives answers from the settings and plays
 * timed pretend videos and advertisements. There is room for one show at a time. Call only records
 * it; Tick then takes the focus from the game, counts the time, gives the focus back and posts the
 * reward. Without regular Ticks a show neither starts nor ends.
 */
#include "platform/host/DesktopHostBridge.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace Lumora {

DesktopHostBridge::DesktopHostBridge(DesktopHostSettings settings) : settings_(std::move(settings)) {}

void DesktopHostBridge::Call(std::string_view method) {
    // Tested before the advertisement list, so a name found in both counts as a reward video.
    if (method == settings_.rewardVideoMethod) {
        if (IsShowingRewardVideo()) {
            Log::Info("[Host]: reward video already showing, request ignored");
            return;
        }
        Show(method, true, settings_.rewardDelaySeconds);
        Log::Info("[Host]: showing reward video");
        return;
    }
    const auto& ads = settings_.advertisementMethods;
    if (std::find(ads.begin(), ads.end(), method) != ads.end()) {
        // An advertisement must not replace a reward video, whose reward would be lost with it.
        // The other way round is allowed.
        if (IsShowingRewardVideo()) {
            Log::Info("[Host]: advertisement " + std::string(method) + " dropped, a reward video is showing");
            return;
        }
        Log::Info("[Host]: showing advertisement " + std::string(method));
        // With no duration set, the advertisement is only logged and the game keeps its focus.
        if (settings_.advertisementSeconds > 0.0f) Show(method, false, settings_.advertisementSeconds);
        return;
    }
    Log::Info("[Host]: " + std::string(method) + "()");
}

void DesktopHostBridge::Call(std::string_view method, std::string_view objectName, std::string_view callbackMethod,
                             std::string_view value) {
    Log::Info("[Host]: " + std::string(method) + "(" + std::string(objectName) + ", " + std::string(callbackMethod) +
              ", " + std::string(value) + ")");
    // Without a configured answer nothing is posted, so the game's callback does not run.
    if (auto it = settings_.queryAnswers.find(method); it != settings_.queryAnswers.end()) {
        PostToGame(std::string(objectName), std::string(callbackMethod), it->second);
    }
}

std::optional<std::string> DesktopHostBridge::CallString(std::string_view method) {
    if (auto it = settings_.stringAnswers.find(method); it != settings_.stringAnswers.end()) return it->second;
    return std::nullopt;
}

void DesktopHostBridge::Show(std::string_view method, bool rewardVideo, float duration) {
    // One that replaces a show on screen keeps the screen: the game has lost its focus already.
    const bool onScreen = show_ && show_->onScreen;
    // Elapsed time restarts at 0. Carrying onScreen over keeps Tick from reporting a second loss
    // of focus, so one loss is still matched by one return.
    show_ = DesktopHostShow{std::string(method), rewardVideo, 0.0f, duration, onScreen};
}

void DesktopHostBridge::TellFocus(bool hasFocus) const {
    if (focusHandler_) focusHandler_(hasFocus);
}

void DesktopHostBridge::Tick(float unscaledDeltaSeconds) {
    if (!show_) return;
    if (!show_->onScreen) {
        // The frame that asked has run to its end (a completed level has counted itself, say):
        // now the show takes the screen, as a phone's activity takes it from the game.
        show_->onScreen = true;
        TellFocus(false);
    }
    // A NaN would make the comparison below false and end the show at once, so odd deltas are
    // skipped. The first Tick's delta counts: 2 seconds at 0.5 per Tick end on the fourth.
    if (std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds > 0.0f) show_->elapsed += unscaledDeltaSeconds;
    if (show_->elapsed < show_->duration) return;
    // Copied out because the reset destroys the show. The reset comes before the focus call, so a
    // handler that asks for a new show does not have it wiped here.
    const bool rewardVideo = show_->rewardVideo;
    show_.reset();
    TellFocus(true);
    if (!rewardVideo) return;
    if (!settings_.rewardWatched) {
        Log::Info("[Host]: reward video skipped");
        return;
    }
    Log::Info("[Host]: reward video watched");
    // Posted after the focus has returned, to the receiver set at this moment.
    PostToGame(settings_.rewardObjectName, settings_.rewardCallbackMethod, "");
}

// May be called during a show, since the names are read only when it ends.
void DesktopHostBridge::SetRewardReceiver(std::string objectName, std::string callbackMethod) {
    settings_.rewardObjectName = std::move(objectName);
    settings_.rewardCallbackMethod = std::move(callbackMethod);
}

}  // namespace Lumora
