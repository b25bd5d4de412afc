#pragma once

#include <functional>

namespace Lumora {

class World;

// The host ad bridge as the game and its pages reach it. The bridge itself is the publisher's
// (a layer above the game), which installs how to find it on the engine whose components it
// registers; until then that engine has none. A host that cannot be reached drops the requests;
// nothing is reported back.
//
// A reward video, in this order: set rewardCallback to the reward, then call ShowAD_JL(). When
// the host reports the video as watched, the bridge runs rewardCallback; a skipped or failed
// video never calls back (no time-out). The callback stays set after use, and the next requester
// replaces it, so a request made before the previous video ended takes that video's reward.
class IHostAdBridge {
public:
    virtual ~IHostAdBridge() = default;

    // What to run when the host reports an earned reward; empty at start, never cleared by the
    // bridge.
    std::function<void()> rewardCallback;

    // "ShowAD_YS": the host's custom advertisement.
    virtual void ShowCustomAd() = 0;
    // "StartGame": tells the host that a run starts.
    virtual void StartGame() = 0;
    // "ShowAD_JL": a reward video (set rewardCallback first).
    virtual void ShowAD_JL() = 0;
    // The same request as ShowAD_JL.
    void ShowRewardVideoAd() { ShowAD_JL(); }

    // Finds or makes the bridge of a world; never returns nothing.
    using Locator = IHostAdBridge& (*)(World& world);
    // For the current engine (the one whose components are being registered).
    static void InstallLocator(Locator locator);

    // The bridge of `world`; null, with an error logged, when the current engine has no bridge
    // installed.
    static IHostAdBridge* Ins(World& world);
};

}  // namespace Lumora
