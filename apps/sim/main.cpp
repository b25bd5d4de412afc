// lumora-sim: the game scene on the headless back end, stepped at a fixed frame time.
#include "InputScript.h"
#include "SimOptions.h"

#include "Autopilot.h"
#include "GameSession.h"
#include "QuitSignals.h"
#include "StartupPilot.h"
#include "game/flow/GameController.h"
#include "game/flow/LevelController.h"
#include "game/flow/LevelLoadCheck.h"
#include "game/movement/MovementManager.h"
#include "game/movement/MovementMode.h"
#include "game/records/LevelsDatabase.h"
#include "game/squad/PlayerBehavior.h"

#include "platform/audio/MixingAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTesting.h"
#include "publisher/SceneBuildList.h"
#include "publisher/StartupLog.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace {

constexpr const char* kPlayButton = "Game UI/Main Menu/Play Button";

// %.9g: two runs print the same text only if their floats are the same.
void PrintPositions(uint64_t frames) {
    using namespace Lumora;
    const MovementMode* mode = MovementManager::GetCurrentMode();
    const Vec3 movement = mode ? mode->Position() : Vec3();
    const PlayerBehavior* squad = PlayerBehavior::Instance();
    const Vec3 node = squad ? squad->GetTransform().GetPosition() : Vec3();
    std::printf("{\"frames\":%llu,\"movement\":[%.9g,%.9g,%.9g],\"squad\":[%.9g,%.9g,%.9g]}\n",
                static_cast<unsigned long long>(frames), movement.x, movement.y, movement.z, node.x, node.y, node.z);
}

// Plays with the autopilot and prints one JSON line per level played; true when every level
// played was completed.
bool RunAutopilot(Lumora::Engine& engine, const Lumora::SimOptions& options) {
    using namespace Lumora;
    constexpr uint64_t kDefaultLevelFrames = 3 * 60 * 60;
    constexpr int kAttemptsPerLevel = 3;
    const uint64_t cap = options.framesGiven ? options.frames : kDefaultLevelFrames;
    Autopilot autopilot(engine);
    // From the splash, the start-up screens come first: agreed to, and every later notice closed.
    std::optional<StartupPilot> pilot;
    std::function<void()> beforeFrame;
    if (options.fromSplash) {
        pilot.emplace(engine);
        beforeFrame = [&pilot] { pilot->BeforeFrame(); };
        constexpr uint64_t kStartupFrames = 60 * 60;
        for (uint64_t frame = 0; frame < kStartupFrames && !pilot->Agreed() && !engine.IsQuitRequested(); ++frame) {
            pilot->BeforeFrame();
            engine.StepFrame();
        }
        if (!pilot->Agreed()) {
            Log::Error("[Sim]: the privacy policy could not be agreed to");
            return false;
        }
    }
    engine.StepFrame();  // the scene starts: menu up, the saved level behind it
    if (options.level >= 0) {
        if (!GameController::GetSave()) {
            Log::Error("[Sim]: the game has no level number save");
            return false;
        }
        GameController::ChooseLevel(options.level);
    }
    auto play = [&]() {
        LevelOutcome outcome = autopilot.PlayLevel(cap, beforeFrame);
        std::printf("%s\n", outcome.ToJson().c_str());
        std::fflush(stdout);
        return outcome.outcome == "complete";
    };
    if (!options.all) return play();
    const LevelsDatabase* database = LevelController::GetDatabase();
    size_t levels = database ? database->GetLevels().size() : 0;
    if (options.allCount > 0) levels = std::min<size_t>(levels, options.allCount);
    if (levels == 0) {
        Log::Error("[Sim]: no levels to play");
        return false;
    }
    bool allComplete = true;
    for (size_t level = 0; level < levels; ++level) {
        bool complete = false;
        for (int attempt = 0; attempt < kAttemptsPerLevel && !complete && !engine.IsQuitRequested(); ++attempt) {
            complete = play();
        }
        if (!complete && engine.IsQuitRequested()) return false;  // stopped, not stuck
        if (!complete) {
            allComplete = false;
            // A player stuck on a level stays on it: the later levels cannot be reached.
            Log::Error("[Sim]: level " + std::to_string(level) + " was not completed in " +
                       std::to_string(kAttemptsPerLevel) + " attempts");
            break;
        }
    }
    return allComplete;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace Lumora;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& a : args) {
        if (a == "--help" || a == "-h") {
            std::fputs(SimUsage(), stdout);
            return 0;
        }
    }
    std::string error;
    std::optional<SimOptions> options = ParseSimOptions(args, &error);
    if (!options) {
        std::fprintf(stderr, "lumora-sim: %s\n%s", error.c_str(), SimUsage());
        return 2;
    }
    std::optional<InputScript> script;
    if (!options->inputFile.empty()) {
        script = InputScript::Load(options->inputFile, error);
        if (!script) {
            std::fprintf(stderr, "lumora-sim: %s\n", error.c_str());
            return 2;
        }
    }
    // The log goes to stdout so that a run can be read or compared as one stream.
    Log::SetSink([quiet = options->quiet](LogLevel level, std::string_view message) {
        if (quiet && level == LogLevel::Info) return;
        if (level == LogLevel::Info) {
            std::printf("%.*s\n", static_cast<int>(message.size()), message.data());
        } else {
            std::printf("[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
        }
    });

    EngineSettings settings;
    settings.contentFolder = options->contentFolder;
    settings.dataFolder = options->dataFolder;
    settings.seed = options->seed;
    QuitSignals::Install();
    EngineBackends backends;
    MixingAudioBackend* recording = nullptr;
    if (!options->audioOut.empty()) {
        auto mixer = std::make_unique<MixingAudioBackend>();
        if (!mixer->RecordTo(options->audioOut, &error)) {
            std::fprintf(stderr, "lumora-sim: %s\n", error.c_str());
            return 2;
        }
        recording = mixer.get();
        backends.audio = std::move(mixer);
    }
    GameSession session(settings, std::move(backends));
    if (options->keepLog) StartupLog::KeepOutput(session.GetEngine());
    const std::string scene =
        options->fromSplash ? SceneBuildList::Load(settings.contentFolder).First() : options->scene;
    bool started = session.Start(scene);
    Engine& engine = session.GetEngine();
    QuitSignals::Watch(engine);
    bool ok = started;
    if (options->autopilot) {
        ok = RunAutopilot(engine, *options) && ok;
    } else if (options->level >= 0) {
        // One frame first, so the scene has started (menu up, the saved level behind it) and the
        // check replaces that level as a player's choice would.
        engine.StepFrame();
        ok = RunLevelLoadCheck(engine, options->level, static_cast<int>(options->frames)) && ok;
    } else if (!engine.GetWorld().GetRoots().empty()) {
        uint64_t frame = 0;
        if (options->play && frame < options->frames) {
            // The scene starts (menu up), then the press and release take one frame more.
            engine.StepFrame();
            if (!ClickObject(engine.GetWorld(), kPlayButton)) {
                Log::Error("[Sim]: the play button could not be pressed");
                ok = false;
            }
            frame = 2;
        }
        const double frameSeconds = settings.frameSeconds;
        for (uint64_t scripted = 0; frame < options->frames && !engine.IsQuitRequested(); ++frame, ++scripted) {
            if (script) script->InjectFrame(scripted, frameSeconds, engine.GetUi());
            engine.StepFrame();
        }
        if (script) {
            if (script->Remaining() > 0) {
                Log::Warning("[Sim]: " + std::to_string(script->Remaining()) +
                             " scripted events come after the last frame and were not played");
            }
            PrintPositions(frame);
        }
    }
    session.Quit();
    std::fflush(stdout);
    if (recording && !recording->Finish(&error)) {
        std::fprintf(stderr, "lumora-sim: %s\n", error.c_str());
        ok = false;
    }
    if (const int signal = QuitSignals::Received()) return 128 + signal;
    return ok ? 0 : 1;
}
