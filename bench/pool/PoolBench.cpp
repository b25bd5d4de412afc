// Steady state of a pool: once warm, taking and returning instances must allocate nothing.
// Each run reports the heap allocations made inside the timed loop and fails if there are any.
#include "AllocationCounter.h"
#include "core/pool/PoolGeneric.h"
#include "core/pool/PoolManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Lumora {
namespace {

constexpr const char* kBulletTemplate = R"({
  "name": "Bullet",
  "components": [ { "type": "MeshRenderer", "mesh": "sphere" } ],
  "children": [ { "name": "Trail", "components": [ { "type": "ParticleSystem", "playOnAwake": true } ] } ]
})";

void ReportAllocations(benchmark::State& state, size_t allocations) {
    state.counters["allocs"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("taking or returning a warm instance allocated");
}

// Takes `count` instances from a pool of `count` free ones, then gives them all back.
void BM_PoolTakeReturn(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    TemplateLibrary library(registry);
    if (!library.LoadText("bench.json", kBulletTemplate).Ok()) {
        state.SkipWithError("template did not load");
        return;
    }
    World world;
    PoolManager::Init(world, library);
    {
        PoolGeneric<MeshRenderer> pool(library.Find("Bullet"), "Bullets");
        pool.CreatePoolObjects(count);
        std::vector<MeshRenderer*> taken(static_cast<size_t>(count));
        // One warm-up round, so that every instance has woken once.
        for (auto& t : taken) t = pool.GetPooledComponent();
        for (auto* t : taken) t->GetGameObject().SetActive(false);

        const size_t before = Bench::AllocationCount();
        for (auto _ : state) {
            for (auto& t : taken) t = pool.GetPooledComponent();
            for (auto* t : taken) t->GetGameObject().SetActive(false);
            benchmark::DoNotOptimize(taken.data());
        }
        ReportAllocations(state, Bench::AllocationCount() - before);
        state.SetItemsProcessed(state.iterations() * count);
    }
    PoolManager::Reset();
}
BENCHMARK(BM_PoolTakeReturn)->Arg(10)->Arg(50);

}  // namespace
}  // namespace Lumora
