/*
 * Registers the pool definition struct and the scene component that uses it under the names
 * templates refer to.
 */
#include "core/pool/RegisterPoolComponents.h"

#include "core/pool/PoolSceneHolder.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterPoolComponents(ComponentRegistry& registry) {
    registry.RegisterStruct<PoolDefinition>("Pool");
    registry.Register<PoolSceneHolder>("PoolSceneHolder");
}

}  // namespace Lumora
