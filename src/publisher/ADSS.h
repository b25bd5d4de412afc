#pragma once

#include "platform/scene/Component.h"

#include <string_view>

namespace Lumora {

class World;

// The host ad bridge: asks the activity that hosts the game to run its methods by name. A host
// that cannot be reached drops the request; nothing is reported to the game. For now only the two
// requests of the game flow; the reward videos and their callback come with the bridge's part.
class ADSS : public Component {
public:
    // The bridge of `world`: the one placed in it, else a new persistent object "ADSS" with one.
    // Never null.
    static ADSS& Ins(World& world);

    // "ShowAD_YS": the host's custom advertisement (on failure and completion of a level).
    void ShowCustomAd();
    // "StartGame": tells the host that a run starts (tap-to-play).
    void StartGame();

private:
    void ShowAD(std::string_view adName);
};

}  // namespace Lumora
