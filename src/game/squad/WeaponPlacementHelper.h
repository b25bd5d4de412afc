#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

// Marks a carrier whose gun placements are edited by the content tools; no behaviour.
class WeaponPlacementHelper : public Component {
public:
    WeaponPlacementHelper() : Component(kNoTicks) {}
};

}  // namespace Lumora
