#pragma once

#include "platform/host/IHostBridge.h"

#include <map>
#include <vector>

namespace Lumora {

struct DesktopHostSettings {
    // How long a reward video "plays" before it counts as watched (unscaled seconds of Tick).
    float rewardDelaySeconds = 1.5f;
    // false: every video counts as skipped and no callback comes, as when the player closes it.
    bool rewardWatched = true;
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

// Stands in for the publisher's activity on desktop and in the simulator, so that every reward path
// can be played: a requested reward video is reported as watched after a short delay measured by
// Tick. Advertisements and the other host features are only logged ("[Host]: ...").
// One video plays at a time; a request while one plays is ignored, so one video pays out once.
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
    bool IsShowingRewardVideo() const { return showingReward_; }
    const DesktopHostSettings& Settings() const { return settings_; }

private:
    DesktopHostSettings settings_;
    bool showingReward_ = false;
    float rewardElapsed_ = 0.0f;
};

}  // namespace Lumora
