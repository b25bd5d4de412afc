// lumora-sim: the game scene on the headless back end, stepped at a fixed frame time.
#include "SimOptions.h"

#include "GameSession.h"
#include "game/flow/LevelLoadCheck.h"

#include "platform/log/Log.h"

#include <cstdio>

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
    GameSession session(settings);
    bool started = session.Start(options->scene);
    Engine& engine = session.GetEngine();
    bool ok = started;
    if (options->level >= 0) {
        // One frame first, so the scene has started (menu up, the saved level behind it) and the
        // check replaces that level as a player's choice would.
        engine.StepFrame();
        ok = RunLevelLoadCheck(engine, options->level, static_cast<int>(options->frames)) && ok;
    } else if (!engine.GetWorld().GetRoots().empty()) {
        for (uint64_t frame = 0; frame < options->frames && !engine.IsQuitRequested(); ++frame) engine.StepFrame();
    }
    session.Quit();
    std::fflush(stdout);
    return ok ? 0 : 1;
}
