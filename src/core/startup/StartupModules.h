#pragma once

#include "core/startup/StartupSettings.h"

#include <optional>
#include <vector>

namespace Lumora {

class Engine;

// The framework's start-up module list: brings the engine's services up, in this order, before
// the Game scene is loaded:
//   1. "Save Controller": loads the save file (or starts a clear save), with the engine's scaled
//      time as its clock, the per-frame tick on the persistent "[SAVE CALLBACK RECIEVER]" object,
//      a save on focus loss, and a last save and a wait for the writer on quit;
//   2. pools: the engine's world and templates as the context pools build their instances in;
//   3. tween engine: the tween system in the world, list sizes and custom easings;
//   4. audio: the engine's audio back end, the synthesised sound library, the saved volumes;
//   5. haptics: the saved switch and the platform wrapper (none on desktop);
//   6. "Monetization": content/settings/Monetization.json, the ads manager and its provider
//      chain (the persistent "[ADS EVENT EXECUTOR]" object runs its per-frame step).
// Use: RegisterGameComponents, LoadContent, then StartupModules(engine).Run(), then LoadScene.
// Run once per engine. The services are the engine's and go with it; this object only starts
// them and may go at any time.
class StartupModules {
public:
    explicit StartupModules(Engine& engine);
    StartupModules(const StartupModules&) = delete;
    StartupModules& operator=(const StartupModules&) = delete;

    // Reads <content>/settings/Startup.json and runs every module. A missing or broken file is
    // logged and the modules start with their defaults; returns false then.
    bool Run();
    void Run(const StartupSettings& settings);

    // The authored settings, or nothing (with the problems logged, and added to `errors` when
    // given) when the file cannot be read or a count is out of bounds.
    std::optional<StartupSettings> ReadSettings(std::vector<ContentError>* errors = nullptr) const;

private:
    Engine& engine_;
    bool ran_ = false;
};

}  // namespace Lumora
