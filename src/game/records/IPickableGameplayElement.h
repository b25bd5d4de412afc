#pragma once

#include "core/types/SimpleCallback.h"

namespace Lumora {

class IPickableGameplayElement;

// Raised by a gate or booster when the squad takes it.
using PickedUpEvent = MulticastCallback<IPickableGameplayElement&>;

// A gate or booster that belongs to a row of which the squad can take only one.
class IPickableGameplayElement {
public:
    virtual ~IPickableGameplayElement() = default;

    virtual bool CanBePickedUp() const = 0;
    virtual void SetCanBePickedUp(bool canBePickedUp) = 0;
    // Z of the element's level record: rows are formed by it, not by where the element stands now.
    virtual float GetPosZ() const = 0;
    virtual PickedUpEvent& OnPickedUp() = 0;
};

}  // namespace Lumora
