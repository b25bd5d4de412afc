#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

// Marks a child of the settings column that groups several buttons: it takes room in the panel
// while at least one of its children is active.
class SettingsElementsGroup : public Component {
public:
    SettingsElementsGroup() : Component(kNoTicks) {}

    bool IsGroupActive() const;
};

}  // namespace Lumora
