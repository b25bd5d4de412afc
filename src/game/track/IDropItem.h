#pragma once

#include "game/records/DropData.h"

namespace Lumora {

class GameObject;

// A provider of drop objects of one type (coins from the currencies, authored items from a pool).
class IDropItem {
public:
    virtual ~IDropItem() = default;

    virtual DropableItemType GetDropItemType() const = 0;
    virtual void Initialise() = 0;
    virtual void Unload() = 0;
    // An inactive pooled object carrying an IDropableItem, or null when none can be made.
    virtual GameObject* GetDropObject(const DropData& dropData) = 0;
};

}  // namespace Lumora
