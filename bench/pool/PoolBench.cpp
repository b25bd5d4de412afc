// Steady state of pools and the particle service built on them: once warm, taking and returning
// instances, and playing particles to their end, must allocate nothing. Each run reports the
// heap allocations made inside the timed loop and fails if there are any.
#include "AllocationCounter.h"
#include "core/particles/ParticlesController.h"
#include "core/particles/RegisterParticlesComponents.h"
#include "core/pool/PoolGeneric.h"
#include "core/pool/PoolManager.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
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

constexpr const char* kEffectsTemplate = R"({
  "name": "Effects",
  "components": [ { "type": "ParticlesController", "particles": [ { "name": "Hit", "template": "Bullet", "poolSize": 8 } ] } ]
})";

void ReportAllocations(benchmark::State& state, size_t allocations) {
    state.counters["allocs"] = static_cast<double>(allocations);
    if (allocations != 0) state.SkipWithError("a warm steady state allocated");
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
    Engine engine;  // whose pool registry the static calls reach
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
}
BENCHMARK(BM_PoolTakeReturn)->Arg(10)->Arg(50);

// Eight particles played at once and each taken back by the controller after its duration: the
// plays, the controller's frame updates and the returns to the pool. The world's frame itself is
// timed along, so it must not allocate either.
void BM_ParticlePlayToEnd(benchmark::State& state) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    RegisterParticlesComponents(registry);
    TemplateLibrary library(registry);
    if (!library.LoadText("bullet.json", kBulletTemplate).Ok() || !library.LoadText("effects.json", kEffectsTemplate).Ok()) {
        state.SkipWithError("templates did not load");
        return;
    }
    Engine engine;  // whose pools and particle controller the static calls reach
    World world;
    PoolManager::Init(world, library);
    GameObject* effects = library.Instantiate("Effects", world);
    auto* controller = effects->GetComponent<ParticlesController>();
    controller->Init();
    auto round = [&] {
        for (int i = 0; i < 8; ++i) ParticlesController::PlayParticle("Hit").SetPosition({0.0f, 0.0f, static_cast<float>(i)});
        // The particle system lasts 1 s by default: 61 frames of 1/60 s see it end.
        for (int frame = 0; frame < 61; ++frame) world.Step(1.0f / 60.0f);
    };
    round();  // warm-up: slots and scratch lists reach their size
    const size_t before = Bench::AllocationCount();
    for (auto _ : state) {
        round();
        if (controller->ActiveCaseCount() != 0) state.SkipWithError("plays did not end");
    }
    ReportAllocations(state, Bench::AllocationCount() - before);
    state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_ParticlePlayToEnd);

}  // namespace
}  // namespace Lumora
