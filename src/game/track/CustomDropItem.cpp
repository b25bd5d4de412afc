/*
 * Serves drops of one authored type from a pool that exists only between Initialise and Unload;
 * outside that span a request gives null.
 */
#include "game/track/CustomDropItem.h"

#include "core/pool/Pool.h"
#include "core/pool/PoolManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/Template.h"

namespace Lumora {

void CustomDropItemData::Describe(FieldBuilder<CustomDropItemData>& fields) {
    fields.Field("dropableItemType", &CustomDropItemData::dropableItemType)
        .Field("dropObject", &CustomDropItemData::dropObject);
}

CustomDropItem::CustomDropItem(DropableItemType type, const Template* dropObject)
    : dropableItemType_(type), dropObject_(dropObject) {}

// Defined here because the header only forward-declares Pool, and unique_ptr needs the complete
// type to delete it.
CustomDropItem::~CustomDropItem() = default;

void CustomDropItem::Initialise() {
    if (pool_) return;
    std::string name = (dropObject_ ? dropObject_->GetName() : std::string("(no template)")) + " Drop " +
                       EnumName(dropableItemType_, kDropableItemTypeNames);
    pool_ = std::make_unique<Pool>(dropObject_, std::move(name));
}

void CustomDropItem::Unload() {
    if (!pool_) return;
    // DestroyPool needs the pool still alive, so the pointer is reset only afterwards.
    PoolManager::DestroyPool(pool_.get());
    pool_.reset();
}

GameObject* CustomDropItem::GetDropObject(const DropData& /*dropData*/) { return pool_ ? pool_->GetPooledObject() : nullptr; }

}  // namespace Lumora
