// One level file as the game reads it: the shipped catalogue (one record of each kind), naming one
// level whose text is the input, read and then checked against the catalogue as at start-up.
#include "FuzzTarget.h"

#include "game/level/LevelsDatabaseValidator.h"
#include "game/records/LevelsDatabaseLoader.h"
#include "platform/content/ContentFiles.h"
#include "platform/engine/Engine.h"

#include <memory>

namespace Lumora {
namespace {

struct Harness {
    Harness() {
        engine = Fuzz::GameEngine("level", true);
        engine->LoadContent();
        // The shipped catalogue with one level: the input.
        std::string error;
        std::optional<std::string> text =
            ReadTextFile(Fuzz::ContentFolder() / "levels" / LevelsDatabaseLoader::kCatalogueFile, error);
        std::shared_ptr<const nlohmann::json> shipped = text ? ParseJsonDocument(*text, error) : nullptr;
        FUZZ_CHECK(shipped);
        // Its first record of each kind (and the default camera) keeps every check of a level
        // reachable at a fraction of the reading each input costs.
        nlohmann::json one = *shipped;
        for (auto& [key, value] : one.items()) {
            if (value.is_array() && value.size() > 1 && key != "cameraData") value = nlohmann::json::array({value[0]});
        }
        one["levels"] = nlohmann::json::array({"fuzzed"});
        catalogue = one.dump();
    }
    std::unique_ptr<Engine> engine;
    std::string catalogue;
};

}  // namespace
}  // namespace Lumora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace Lumora;
    // The shipped templates and catalogue, kept for every input.
    Harness& harness = Fuzz::KeptHarness<Harness>();
    const std::string level(Fuzz::Text(data, size));
    Engine::CurrentScope scope(*harness.engine);
    LevelsDatabaseLoad load = LevelsDatabaseLoader::LoadText(
        "levels/LevelsDatabase.json", harness.catalogue, "levels",
        [&level](const std::string&, std::string&) { return std::optional<std::string>(level); },
        harness.engine->GetTemplates());
    FUZZ_CHECK(load.database);
    FUZZ_CHECK(load.database->GetLevels().size() == 1);
    LevelsDatabaseValidator::Validate(*load.database);
    return 0;
}
