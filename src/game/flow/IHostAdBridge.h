#pragma once

namespace Lumora {

class World;

// The host ad bridge as the game and its pages reach it. The bridge itself is the publisher's
// (a layer above the game), which installs how to find it when its layer registers; until then
// there is none. A host that cannot be reached drops the requests; nothing is reported back.
class IHostAdBridge {
public:
    virtual ~IHostAdBridge() = default;

    // "ShowAD_YS": the host's custom advertisement.
    virtual void ShowCustomAd() = 0;
    // "StartGame": tells the host that a run starts.
    virtual void StartGame() = 0;

    // Finds or makes the bridge of a world; never returns nothing.
    using Locator = IHostAdBridge& (*)(World& world);
    static void InstallLocator(Locator locator) { locator_ = locator; }

    // The bridge of `world`; null, with an error logged, when no bridge is installed.
    static IHostAdBridge* Ins(World& world);

private:
    static inline Locator locator_ = nullptr;
};

}  // namespace Lumora
