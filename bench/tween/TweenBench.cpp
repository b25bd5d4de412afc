// Cost of the tween engine's per-frame tick with many running cases, and whether a warm engine
// allocates. Counters: allocs_per_tick must stay 0.

#include "core/tween/Tween.h"
#include "core/tween/TweenEngine.h"
#include "platform/scene/World.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace {

// Every allocation of the process goes through here, so a benchmark can count its own.
size_t g_allocations = 0;

}  // namespace

// GCC pairs the inlined malloc of a replaced operator new with a delete expression and warns;
// replacing the global operators with malloc and free is the standard, valid form.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace Lumora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Ticks the per-frame list; the setup decides what runs in it.
template <class Setup>
void RunTicks(benchmark::State& state, Setup&& setup) {
    const int count = static_cast<int>(state.range(0));
    World world;
    TweenEngine engine;
    engine.Init(count, 16, 16, false);
    std::vector<GameObject*> objects;
    objects.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) objects.push_back(&world.CreateObject("T"));
    for (int i = 0; i < count; ++i) setup(*objects[static_cast<size_t>(i)], i);
    for (int i = 0; i < 10; ++i) engine.Tick(UpdateMethod::Update, kFrame, kFrame);  // warm up

    const size_t before = g_allocations;
    size_t ticks = 0;
    for (auto _ : state) {
        engine.Tick(UpdateMethod::Update, kFrame, kFrame);
        ++ticks;
    }
    state.counters["allocs_per_tick"] =
        benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(ticks));
    state.counters["tweens"] = static_cast<double>(engine.ActiveCount());
    state.SetItemsProcessed(static_cast<int64_t>(ticks) * count);
}

// Page pulses: endless ping-pong scales on transforms.
void BM_TickPingPongScale(benchmark::State& state) {
    RunTicks(state, [](GameObject& o, int i) {
        Tween::DOPingPongScale(o.GetTransform(), 1.0f, 1.05f, 0.9f, Ease::QuadIn, Ease::QuadOut, 0.001f * i);
    });
}
BENCHMARK(BM_TickPingPongScale)->Arg(1000);

// Float tweens writing through a callback (the formation slide, booster flights).
void BM_TickDoFloat(benchmark::State& state) {
    RunTicks(state, [](GameObject& o, int) {
        Transform* t = &o.GetTransform();
        Tween::DoFloat(0.0f, 1.0f, 1e9f, [t](float v) { t->SetLocalPosition({0.0f, v, 0.0f}); })
            .SetEasing(Ease::SineInOut);
    });
}
BENCHMARK(BM_TickDoFloat)->Arg(1000);

// Churn: 1 000 short scale tweens started and finished again and again (hit bounces), counted
// per started case.
void BM_StartAndFinishBounces(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    World world;
    TweenEngine engine;
    engine.Init(count, 16, 16, false);
    std::vector<GameObject*> objects;
    for (int i = 0; i < count; ++i) objects.push_back(&world.CreateObject("T"));
    auto round = [&] {
        for (GameObject* o : objects) {
            Tween::DOScale(o->GetTransform(), 1.1f, 0.05f).SetEasing(Ease::QuadOut).OnComplete([o] {
                o->GetTransform().SetLocalScale(Vec3::One());
            });
        }
        for (int f = 0; f < 4; ++f) engine.Tick(UpdateMethod::Update, kFrame, kFrame);
    };
    round();  // warm up

    const size_t before = g_allocations;
    size_t rounds = 0;
    for (auto _ : state) {
        round();
        ++rounds;
    }
    state.counters["allocs_per_case"] =
        benchmark::Counter(static_cast<double>(g_allocations - before) / static_cast<double>(rounds * count));
    state.SetItemsProcessed(static_cast<int64_t>(rounds) * count);
}
BENCHMARK(BM_StartAndFinishBounces)->Arg(1000);

}  // namespace
}  // namespace Lumora
