/*
 * Hands a pool to PoolManager::DestroyPool, dropping null before it logs an error.
 */
#include "core/pool/PoolExtensions.h"

#include "core/pool/PoolManager.h"

namespace Lumora::PoolExtensions {

void Destroy(IPool* pool) {
    if (pool) PoolManager::DestroyPool(pool);
}

}  // namespace Lumora::PoolExtensions
