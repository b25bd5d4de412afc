#pragma once

#include "game/records/IClearable.h"
#include "game/records/ILevelInitable.h"
#include "platform/scene/Component.h"

namespace Lumora {

// A scenery piece: placed from its record, deactivated back into its pool when cleared.
class EnvironmentBehavior : public Component, public ILevelInitable, public IClearable {
public:
    void Init(const AbstractLevelData* data) override;
    void Clear() override;
};

}  // namespace Lumora
