#include "platform/host/DesktopHostBridge.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>

namespace Lumora {

DesktopHostBridge::DesktopHostBridge(DesktopHostSettings settings) : settings_(std::move(settings)) {}

void DesktopHostBridge::Call(std::string_view method) {
    if (method == settings_.rewardVideoMethod) {
        if (showingReward_) {
            Log::Info("[Host]: reward video already showing, request ignored");
            return;
        }
        showingReward_ = true;
        rewardElapsed_ = 0.0f;
        Log::Info("[Host]: showing reward video");
        return;
    }
    const auto& ads = settings_.advertisementMethods;
    if (std::find(ads.begin(), ads.end(), method) != ads.end()) {
        Log::Info("[Host]: showing advertisement " + std::string(method));
        return;
    }
    Log::Info("[Host]: " + std::string(method) + "()");
}

void DesktopHostBridge::Call(std::string_view method, std::string_view objectName, std::string_view callbackMethod,
                             std::string_view value) {
    Log::Info("[Host]: " + std::string(method) + "(" + std::string(objectName) + ", " + std::string(callbackMethod) +
              ", " + std::string(value) + ")");
    if (auto it = settings_.queryAnswers.find(method); it != settings_.queryAnswers.end()) {
        PostToGame(std::string(objectName), std::string(callbackMethod), it->second);
    }
}

std::optional<std::string> DesktopHostBridge::CallString(std::string_view method) {
    if (auto it = settings_.stringAnswers.find(method); it != settings_.stringAnswers.end()) return it->second;
    return std::nullopt;
}

void DesktopHostBridge::Tick(float unscaledDeltaSeconds) {
    if (!showingReward_) return;
    if (std::isfinite(unscaledDeltaSeconds) && unscaledDeltaSeconds > 0.0f) rewardElapsed_ += unscaledDeltaSeconds;
    if (rewardElapsed_ < settings_.rewardDelaySeconds) return;
    showingReward_ = false;
    if (!settings_.rewardWatched) {
        Log::Info("[Host]: reward video skipped");
        return;
    }
    Log::Info("[Host]: reward video watched");
    PostToGame(settings_.rewardObjectName, settings_.rewardCallbackMethod, "");
}

void DesktopHostBridge::SetRewardReceiver(std::string objectName, std::string callbackMethod) {
    settings_.rewardObjectName = std::move(objectName);
    settings_.rewardCallbackMethod = std::move(callbackMethod);
}

}  // namespace Lumora
