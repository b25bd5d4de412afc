#pragma once

#include "game/flow/IHostAdBridge.h"
#include "platform/scene/Component.h"

#include <string_view>

namespace Lumora {

class World;

// The host ad bridge: asks the activity that hosts the game to run its methods by name. A host
// that cannot be reached drops the request; nothing is reported to the game. For now only the two
// requests of the game flow; the reward videos and their callback come with the bridge's part.
// The game reaches it as its IHostAdBridge (RegisterPublisherComponents installs Ins there).
class ADSS : public Component, public IHostAdBridge {
public:
    // The bridge of `world`: the one placed in it, else a new persistent object "ADSS" with one.
    // Never null.
    static ADSS& Ins(World& world);

    // "ShowAD_YS": the host's custom advertisement (on failure and completion of a level).
    void ShowCustomAd() override;
    // "StartGame": tells the host that a run starts (tap-to-play).
    void StartGame() override;

private:
    void ShowAD(std::string_view adName);
};

}  // namespace Lumora
