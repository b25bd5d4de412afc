// The files of content/settings as the game reads them: Host.json (the host back end), Startup.json
// (the start-up modules, whose counts allocate) and GameData.json. The input is each of them.
#include "FuzzTarget.h"

#include "core/startup/StartupSettings.h"
#include "game/flow/GameData.h"
#include "platform/content/RecordReader.h"
#include "platform/engine/Engine.h"
#include "publisher/HostSettings.h"

#include <memory>

namespace Lumora {
namespace {

struct Harness {
    Harness() {
        engine = Fuzz::GameEngine("content-settings", false);
        RegisterStartupSettings(engine->GetRegistry());
    }
    std::unique_ptr<Engine> engine;
};

}  // namespace
}  // namespace Lumora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Lumora;
    // The registry, kept for every input.
    Harness& harness = Fuzz::KeptHarness<Harness>();
    const std::string text(Fuzz::Text(data, size));
    Engine::CurrentScope scope(*harness.engine);
    HostSettings host = HostSettings::FromText("settings/Host.json", text);
    FUZZ_CHECK(host.desktop.rewardDelaySeconds >= 0.0f && host.desktop.rewardDelaySeconds <= 3600.0f);
    CreateHostBridge(host);

    RecordReader reader(harness.engine->GetTemplates());
    StartupSettings startup;
    std::vector<ContentError> errors;
    if (reader.ReadText("settings/Startup.json", text, startup, &errors) &&
        CheckStartupSettings(startup, "settings/Startup.json", errors)) {
        FUZZ_CHECK(startup.audio.audioSourcesPoolSize <= StartupSettings::kMaxAudioSources);
        FUZZ_CHECK(startup.tween.tweensUpdateCount <= StartupSettings::kMaxTweenListSize);
    }
    GameData gameData;
    reader.ReadText("settings/GameData.json", text, gameData);
    return 0;
}
