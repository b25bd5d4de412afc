#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

// Runs the ads manager's per-frame step; it lives on the persistent "[ADS EVENT EXECUTOR]"
// object the manager makes at Init.
class AdEventExecutor : public Component {
protected:
    void Update() override;
};

}  // namespace Lumora
