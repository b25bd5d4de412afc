#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

// Binds the balance counters (CurrencyUIPanelSimple) at and below its object when it starts.
// The pages of the page controller bind theirs in their Init; the publisher's screens are no
// pages, so their counters are bound here and then follow every change of the balance.
class UIBalanceBinder : public Component {
public:
    UIBalanceBinder() : Component(kNoTicks) {}

protected:
    void Start() override;
};

}  // namespace Lumora
