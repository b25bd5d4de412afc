/*
 * Turns authored pool definitions into live pools and tears them down with the component that
 * holds them. Describe binds the authored field names to members, Awake builds one pool per entry
 * of pools_, and OnDestroy undoes that through PoolManager.
 */
#include "core/pool/PoolSceneHolder.h"

#include "core/pool/PoolManager.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void PoolDefinition::Describe(FieldBuilder<PoolDefinition>& fields) {
    fields.Field("templateObject", &PoolDefinition::templateObject)
        .Field("name", &PoolDefinition::name)
        .Field("objectsContainer", &PoolDefinition::objectsContainer);
}

void PoolSceneHolder::Describe(FieldBuilder<PoolSceneHolder>& fields) { fields.Field("pools", &PoolSceneHolder::pools_); }

void PoolSceneHolder::Awake() {
    livePools_.reserve(pools_.size());
    for (const PoolDefinition& definition : pools_) {
        // Each constructor runs Init, which registers the pool or logs why it cannot.
        if (definition.name.empty()) {
            livePools_.push_back(std::make_unique<Pool>(definition.templateObject.Get(), definition.objectsContainer.Get()));
        } else {
            livePools_.push_back(
                std::make_unique<Pool>(definition.templateObject.Get(), definition.name, definition.objectsContainer.Get()));
        }
    }
}

void PoolSceneHolder::OnDestroy() {
    // A pool's destructor only unregisters it and leaves its instances in the world, so
    // DestroyPool has to clear each one before the owning pointers go.
    for (const auto& pool : livePools_) PoolManager::DestroyPool(pool.get());
    livePools_.clear();
}

}  // namespace Lumora
