#pragma once

#include "platform/scene/Component.h"

#include <string>

namespace Lumora {

// A button that a reward video unlocks for good: after the reward it hides, now and in every
// later run. The unlock is the stored int 1 under the name of the button's parent object.
class VideoBtn : public Component {
public:
    VideoBtn() : Component(kNoTicks) {}

    // Hides the button when its unlock is stored; otherwise binds its click to a reward video
    // whose reward stores the unlock and runs InitCanvas again.
    void InitCanvas();
    // The stored-settings key of this button, empty when it has no parent.
    std::string Key() const;

protected:
    void Start() override { InitCanvas(); }
};

}  // namespace Lumora
