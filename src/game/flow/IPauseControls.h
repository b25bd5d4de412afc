#pragma once

#include "platform/scene/Ref.h"

namespace Lumora {

// The pause controls beside the pages, as the game sees them: the game controller hides the
// pause button when a run ends. They live in the ui layer; the first one created claims
// Instance and a later one leaves it unchanged.
class IPauseControls {
public:
    virtual ~IPauseControls() = default;

    virtual void HidePauseButton() = 0;

    // The claiming controls while they exist, else null.
    static IPauseControls* Instance() { return instance_.Get(); }

protected:
    // For the implementing component at its creation.
    static void Claim(IPauseControls& controls) {
        if (!instance_) instance_ = Ref<IPauseControls>(&controls);
    }

private:
    static inline Ref<IPauseControls> instance_;
};

}  // namespace Lumora
