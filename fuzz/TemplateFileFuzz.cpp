// One template file as the game loads its templates: every component type of the game can be
// named, and the file is checked as a whole before anything of it is kept. A file that loads is
// instantiated too, when what it builds is only the engine's own components (the game's own
// expect the game around them).
#include "FuzzTarget.h"

#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"

#include <memory>

namespace Lumora {
namespace {

struct Harness {
    Harness() {
        engine = Fuzz::GameEngine("template", true);
        engine->RegisterEngineComponents();
        engineOnly = std::make_unique<Engine>(engine->GetSettings());
        engineOnly->RegisterEngineComponents();
    }
    std::unique_ptr<Engine> engine;      // every type the content may name
    std::unique_ptr<Engine> engineOnly;  // the engine's own types only
};

}  // namespace
}  // namespace Lumora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Lumora;
    // The registries, kept for every input.
    Harness& harness = Fuzz::KeptHarness<Harness>();
    const std::string_view text = Fuzz::Text(data, size);
    {
        Engine::CurrentScope scope(*harness.engine);
        TemplateLibrary library(harness.engine->GetRegistry());
        ContentResult result = library.LoadText("fuzzed.json", text);
        FUZZ_CHECK(result.loaded.size() == library.Count());
        if (result.loaded.empty()) return 0;  // nothing the engine's types alone could load either
    }
    Engine::CurrentScope scope(*harness.engineOnly);
    TemplateLibrary library(harness.engineOnly->GetRegistry());
    ContentResult result = library.LoadText("fuzzed.json", text);
    if (result.loaded.empty()) return 0;
    World world;
    for (const std::string& name : result.loaded) {
        GameObject* root = library.Instantiate(name, world);
        FUZZ_CHECK(root);
    }
    world.Step(1.0f / 60.0f);
    return 0;
}
