#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

// Something granted when applied (coins, a product). Sits beside a RewardsHolder, which finds
// every Reward on its object and applies them together.
class Reward : public Component {
public:
    Reward() : Component(kNoTicks) {}

    // Shows what will be granted; run once by the holder.
    virtual void Init() {}
    virtual void ApplyReward() = 0;
    // True when the reward can no longer be granted: the holder then hides its object.
    virtual bool CheckDisableState() { return false; }
};

}  // namespace Lumora
