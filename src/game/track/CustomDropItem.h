#pragma once

#include "game/track/IDropItem.h"
#include "platform/content/TemplateRef.h"

#include <memory>

namespace Lumora {

class Pool;
template <class T>
class FieldBuilder;

// An authored drop provider: objects of one template, from a pool of their own.
//     { "dropableItemType": "Heal", "dropObject": "Drop Heal" }
struct CustomDropItemData {
    DropableItemType dropableItemType = DropableItemType::Heal;
    TemplateRef dropObject;

    static void Describe(FieldBuilder<CustomDropItemData>& fields);
};

class CustomDropItem : public IDropItem {
public:
    CustomDropItem(DropableItemType type, const Template* dropObject);
    ~CustomDropItem() override;

    DropableItemType GetDropItemType() const override { return dropableItemType_; }
    // Makes the pool (named "<template> Drop <type>").
    void Initialise() override;
    // Destroys the pool with every object it made.
    void Unload() override;
    // Any object of the pool; the drop data is not consulted.
    GameObject* GetDropObject(const DropData& dropData) override;

private:
    DropableItemType dropableItemType_;
    const Template* dropObject_;
    std::unique_ptr<Pool> pool_;
};

}  // namespace Lumora
