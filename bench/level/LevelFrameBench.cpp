// One frame of the whole game (logic, its physics steps, pages, the autopilot's input) while the
// autopilot plays a shipped level headless, as the simulator runs it; the argument is the level
// number (0 first). Frames on the menu and the outcome pages are measured too: they are part of
// playing. The counters split the frame: "game_us" is the engine's frame, "autopilot_us" the
// autopilot's work before it (its observation of the track included), both per frame.
#include "AllocationCounter.h"
#include "Autopilot.h"
#include "GameSession.h"
#include "game/flow/GameController.h"
#include "platform/log/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace Lumora {
namespace {

void BM_LevelFrame(benchmark::State& state) {
    Log::DisableForProcess();
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "lumora-bench-level";
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    EngineSettings settings;
    settings.contentFolder = std::filesystem::path(LUMORA_SOURCE_DIR) / "content";
    settings.dataFolder = data;
    auto session = std::make_unique<GameSession>(settings);
    if (!session->Start()) {
        state.SkipWithError("the Game scene did not start");
        return;
    }
    Engine& engine = session->GetEngine();
    engine.StepFrame();
    GameController::ChooseLevel(static_cast<int>(state.range(0)));
    Autopilot autopilot(engine);
    // Into the level first: the menu and the first frames of play warm the pools.
    for (int i = 0; i < 240; ++i) {
        autopilot.BeforeFrame();
        engine.StepFrame();
    }
    int levels = 0;
    const size_t allocationsBefore = Bench::AllocationCount();
    // LUMORA_BENCH_TRAP_ALLOCATIONS=1 under a debugger stops at the first allocating frame.
    Bench::TrapAllocations(std::getenv("LUMORA_BENCH_TRAP_ALLOCATIONS") != nullptr);
    size_t playAllocations = 0;
    int64_t playFrames = 0;
    using Clock = std::chrono::steady_clock;
    Clock::duration autopilotTime{};
    Clock::duration gameTime{};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        autopilot.BeforeFrame();
        const Clock::time_point piloted = Clock::now();
        // Play frames after the first second of a level: the steady part, where nothing is loaded.
        const bool steady = autopilot.IsPlaying() && GameController::IsGameplayActive() && autopilot.PlayFrames() > 60;
        const size_t before = Bench::AllocationCount();
        engine.StepFrame();
        gameTime += Clock::now() - piloted;
        autopilotTime += piloted - start;
        if (steady) {
            playAllocations += Bench::AllocationCount() - before;
            ++playFrames;
        }
        if (autopilot.TakeOutcome()) {
            // Play the same level again, as a designer replaying it would.
            ++levels;
            GameController::ChooseLevel(static_cast<int>(state.range(0)));
        }
    }
    Bench::TrapAllocations(false);
    const auto perFrameMicroseconds = [&](Clock::duration total) {
        return std::chrono::duration<double, std::micro>(total).count() / static_cast<double>(state.iterations());
    };
    state.counters["game_us"] = perFrameMicroseconds(gameTime);
    state.counters["autopilot_us"] = perFrameMicroseconds(autopilotTime);
    state.counters["levels"] = levels;
    state.counters["allocs/playFrame"] =
        playFrames > 0 ? static_cast<double>(playAllocations) / static_cast<double>(playFrames) : 0.0;
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(Bench::AllocationCount() - allocationsBefore),
                                                        benchmark::Counter::kAvgIterations);
    session.reset();
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_LevelFrame)->Arg(0)->Arg(7)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace Lumora
