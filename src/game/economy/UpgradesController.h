#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

// The upgrades service of the Game scene, on the game controller's object. For now only the
// start-up call the game controller makes; the upgrade records and stages come with the upgrades.
class UpgradesController : public Component {
public:
    // Called once by the game controller at creation.
    void Initialise();
    bool IsInitialised() const { return initialised_; }

private:
    bool initialised_ = false;
};

}  // namespace Lumora
