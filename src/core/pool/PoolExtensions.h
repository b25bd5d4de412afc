#pragma once

namespace Lumora {

class IPool;

namespace PoolExtensions {

// PoolManager::DestroyPool(pool) when there is a pool; nothing otherwise.
void Destroy(IPool* pool);

}  // namespace PoolExtensions

}  // namespace Lumora
