// Building a level and taking it down again, with the real Game scene, for levels of a growing
// number of gates (the argument): the time per element must not grow with the level, so the
// fitted complexity reads O(N). The level is the first shipped one with its gates replaced by a
// field of numerical gates three abreast.
#include "GameSession.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "platform/log/Log.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace Lumora {
namespace {

namespace fs = std::filesystem;

// A copy of the shipped content whose first level holds `gates` gates.
fs::path ContentWithGates(int64_t gates) {
    const fs::path folder = fs::temp_directory_path() / ("lumora-bench-load-" + std::to_string(gates));
    fs::remove_all(folder);
    fs::copy(fs::path(LUMORA_SOURCE_DIR) / "content", folder, fs::copy_options::recursive);
    const fs::path levelFile = folder / "levels" / "level_01.json";
    nlohmann::json level = nlohmann::json::parse(std::ifstream(levelFile));
    const nlohmann::json gate = level["gatesData"][0];
    nlohmann::json field = nlohmann::json::array();
    for (int64_t i = 0; i < gates; ++i) {
        nlohmann::json placed = gate;
        placed["position"] = {static_cast<double>(i % 3 - 1) * 1.5, 0.0, 15.0 + static_cast<double>(i / 3) * 2.0};
        field.push_back(std::move(placed));
    }
    level["gatesData"] = std::move(field);
    std::ofstream(levelFile) << level.dump();
    return folder;
}

void BM_LevelLoadAndUnload(benchmark::State& state) {
    Log::DisableForProcess();
    const fs::path content = ContentWithGates(state.range(0));
    const fs::path data = content.string() + "-data";
    fs::remove_all(data);
    EngineSettings settings;
    settings.contentFolder = content;
    settings.dataFolder = data;
    {
        auto session = std::make_unique<GameSession>(settings);
        if (!session->Start()) {
            state.SkipWithError("the Game scene did not start");
            return;
        }
        Engine& engine = session->GetEngine();
        engine.StepFrame();  // the menu, with the first level built behind it
        LevelController* controller = GameController::GetLevelController();
        controller->UnloadLevel();
        engine.StepFrame();
        for (auto _ : state) {
            controller->LoadLevel(0);
            controller->UnloadLevel();
            engine.StepFrame();  // what unloading destroyed goes at the end of a frame
        }
        state.SetComplexityN(state.range(0));
    }
    fs::remove_all(content);
    fs::remove_all(data);
}
BENCHMARK(BM_LevelLoadAndUnload)->RangeMultiplier(4)->Range(1000, 64000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
}  // namespace Lumora
