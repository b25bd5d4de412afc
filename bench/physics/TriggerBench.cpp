// Time per physics step of the runner-N trigger workload, at steady state (bullets at their
// full count), on one core. Two levels: the bare TriggerWorld (broad phase, exact tests and
// diff), and the whole engine path (objects, colliders, the TriggerSystem's sync and delivery,
// and the rest of World::Step). Budget: N = 4000 well under 1 ms a step through the engine.

#include "RunnerScenario.h"
#include "RunnerWorkload.h"

#include "platform/physics/TriggerWorld.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Lumora {
namespace {

constexpr int64_t kWarmUpSteps = 100;  // bullets are at their full count from step 49 on

// The workload on a bare TriggerWorld; proxy ids equal the workload's ids.
class BareRunner {
public:
    explicit BareRunner(int64_t n) : scenario_(n) {
        world_.Layers().SetCollision(kTrack, kTrack, false);
        world_.Layers().SetCollision(kBullet, kBullet, false);
        for (const auto& p : scenario_.Track()) track_.push_back(world_.CreateProxy(Box(p, {1.0f, 1.0f, 0.25f}), kTrack));
        for (int k = 0; k < RunnerScenario::kCharacterCount; ++k) {
            characters_.push_back(world_.CreateProxy(Sphere(scenario_.Characters()[k], 0.4f), kCharacter));
        }
        world_.CreateProxy(Box(scenario_.Detector(), {3.5f, 2.0f, 10.0f}), kDetector);
    }

    void Step() {
        RunnerScenario::StepChanges changes = scenario_.Advance(step_++);
        for (size_t i = 0; i < changes.expired; ++i) world_.DestroyProxy(bullets_[head_++]);
        if (head_ * 2 >= bullets_.size()) {
            bullets_.erase(bullets_.begin(), bullets_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
        const auto& track = scenario_.Track();
        for (size_t i = 0; i < track.size(); ++i) world_.UpdateVolume(track_[i], Box(track[i], {1.0f, 1.0f, 0.25f}));
        for (int k = 0; k < RunnerScenario::kCharacterCount; ++k) {
            world_.UpdateVolume(characters_[static_cast<size_t>(k)], Sphere(scenario_.Characters()[k], 0.4f));
        }
        const RunnerScenario::Bullet* live = scenario_.Bullets();
        size_t count = scenario_.BulletCount();
        size_t moved = count - changes.spawned;
        for (size_t i = 0; i < moved; ++i) world_.UpdateVolume(bullets_[head_ + i], Sphere(live[i].center, 0.1f));
        for (size_t i = moved; i < count; ++i) bullets_.push_back(world_.CreateProxy(Sphere(live[i].center, 0.1f), kBullet));
        world_.Step(events_);
        events += events_.enters.size() + events_.exits.size();
    }

    uint64_t events = 0;

private:
    static constexpr int kTrack = 1;
    static constexpr int kCharacter = 2;
    static constexpr int kDetector = 3;
    static constexpr int kBullet = 4;

    static Vec3 ToVec3(const RunnerScenario::Point& p) {
        return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
    }
    static TriggerVolume Box(const RunnerScenario::Point& p, Vec3 half) { return TriggerVolume::Box(ToVec3(p), half); }
    static TriggerVolume Sphere(const RunnerScenario::Point& p, float r) { return TriggerVolume::Sphere(ToVec3(p), r); }

    RunnerScenario scenario_;
    TriggerWorld world_;
    TriggerEvents events_;
    std::vector<ProxyId> track_;
    std::vector<ProxyId> characters_;
    std::vector<ProxyId> bullets_;
    size_t head_ = 0;
    int64_t step_ = 0;
};

void BM_TriggerWorldStep(benchmark::State& state) {
    BareRunner runner(state.range(0));
    for (int64_t s = 0; s < kWarmUpSteps; ++s) runner.Step();
    for (auto _ : state) runner.Step();
    state.SetComplexityN(state.range(0));
    state.counters["events/step"] = benchmark::Counter(static_cast<double>(runner.events) /
                                                       static_cast<double>(state.iterations() + kWarmUpSteps));
}
BENCHMARK(BM_TriggerWorldStep)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

void BM_EngineTriggerStep(benchmark::State& state) {
    RunnerWorkload::Options options;
    options.n = state.range(0);
    RunnerWorkload workload(options);
    for (int64_t s = 0; s < kWarmUpSteps; ++s) workload.Step();
    for (auto _ : state) workload.Step();
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_EngineTriggerStep)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

}  // namespace
}  // namespace Lumora
