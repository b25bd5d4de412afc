#include "core/pool/PoolManager.h"

#include "core/pool/IPool.h"
#include "core/save/NameHash.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace Lumora {

namespace {

// The pools of one engine and the context they build in.
struct Registry {
    std::vector<IPool*> pools;
    std::unordered_map<int32_t, IPool*> poolsByHash;
    World* world = nullptr;
    const TemplateLibrary* library = nullptr;
    Ref<GameObject> defaultContainer;
};

Registry& State() { return Engine::CurrentService<Registry>(); }

}  // namespace

void PoolManager::Init(World& world, const TemplateLibrary& library) {
    State().world = &world;
    State().library = &library;
}

World* PoolManager::GetWorld() { return State().world; }

const TemplateLibrary* PoolManager::GetTemplateLibrary() { return State().library; }

void PoolManager::AddPool(IPool* pool) {
    if (!pool) {
        Log::Error("[Pool]: Attempted to add a null pool reference. Please ensure a valid IPool instance is provided.");
        return;
    }
    Registry& state = State();
    const int32_t hash = NameHash(pool->Name());
    if (state.poolsByHash.contains(hash)) {
        Log::Error("[Pool] Adding a new pool failed. Name \"" + pool->Name() + "\" already exists.");
        return;
    }
    state.poolsByHash.emplace(hash, pool);
    state.pools.push_back(pool);
}

bool PoolManager::HasPool(std::string_view name) { return State().poolsByHash.contains(NameHash(name)); }

IPool* PoolManager::GetPoolByName(std::string_view name) {
    Registry& state = State();
    auto it = state.poolsByHash.find(NameHash(name));
    if (it == state.poolsByHash.end()) {
        Log::Error("[Pool] Not found pool with name: '" + std::string(name) + "'");
        return nullptr;
    }
    return it->second;
}

void PoolManager::DestroyPool(IPool* pool) {
    if (!pool) {
        Log::Error("[Pool]: Attempted to destroy a null pool reference. Please ensure a valid IPool instance is provided.");
        return;
    }
    pool->Clear();
    Unregister(pool);
}

void PoolManager::Unregister(IPool* pool) {
    // Pools unregister as they go, also after their engine's registry is gone (pools of a
    // service destroyed after it, or of state that outlives the engine): nothing is made then.
    Registry* state = Engine::FindCurrentService<Registry>();
    if (!pool || !state) return;
    auto it = state->poolsByHash.find(NameHash(pool->Name()));
    // Another pool may hold that name (this one was refused as a duplicate): leave it alone.
    if (it != state->poolsByHash.end() && it->second == pool) state->poolsByHash.erase(it);
    std::erase(state->pools, pool);
}

void PoolManager::ReturnToPool(bool resetParent) {
    // By index: callbacks of deactivated instances may add pools.
    const std::vector<IPool*>& pools = State().pools;
    for (size_t i = 0; i < pools.size(); ++i) pools[i]->ReturnToPoolEverything(resetParent);
}

std::string PoolManager::FormatName(std::string_view name, int elementIndex) {
    std::string formatted(name);
    formatted += " e";
    formatted += std::to_string(elementIndex);
    return formatted;
}

GameObject* PoolManager::DefaultContainer() { return State().defaultContainer.Get(); }

void PoolManager::SetDefaultContainer(GameObject* container) { State().defaultContainer = Ref<GameObject>(container); }

const std::vector<IPool*>& PoolManager::GetPools() { return State().pools; }

}  // namespace Lumora
