#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

class GameObject;
class IPool;
class TemplateLibrary;
class World;

// The registry of pools, keyed by the NameHash of each pool's name, and the context pools build
// their instances in. Each engine has its own, made on first use and gone with the engine; the
// static calls reach the current engine's. Call Init with the World and TemplateLibrary to build
// in (the engine's own, normally) before any pool creates an instance; both must outlive the
// pools that use them. The registry does not own the pools. The engine's thread only, not locked.
class PoolManager {
public:
    static void Init(World& world, const TemplateLibrary& library);
    static World* GetWorld();
    static const TemplateLibrary* GetTemplateLibrary();

    static void AddPool(IPool* pool);
    static bool HasPool(std::string_view name);
    static bool PoolExists(std::string_view name) { return HasPool(name); }
    // Null, with an error, when no pool has that name.
    static IPool* GetPoolByName(std::string_view name);
    // Clears the pool, then unregisters it; the caller still owns it.
    static void DestroyPool(IPool* pool);
    // Unregisters without clearing (a pool's destructor calls it); unknown pools are ignored.
    static void Unregister(IPool* pool);
    static void ReturnToPool(bool resetParent = false);
    // "<name> e<index>", the name of a pool's instance.
    static std::string FormatName(std::string_view name, int elementIndex);

    // Where instances of pools without a container go back to on ReturnToPoolEverything(true);
    // none (the scene root) unless set.
    static GameObject* DefaultContainer();
    static void SetDefaultContainer(GameObject* container);

    static const std::vector<IPool*>& GetPools();
};

}  // namespace Lumora
