/*
 * Builds the world that the level tests share and feeds level catalogues to the loader. The
 * constructor registers component types, loads the shipped templates, sets the layer rules,
 * creates the engine, then starts the pools and the save system. The database methods read either
 * the shipped content or text held in memory, both against the same templates, so template names
 * in test records resolve to real templates.
 */
#include "LevelTestWorld.h"

#include "core/pool/PoolManager.h"
#include "core/save/SaveController.h"
#include "game/level/RegisterLevelComponents.h"
#include "game/records/PhysicsLayer.h"
#include "game/stage/BonusStageSave.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/physics/TriggerSystem.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/ui/RegisterUiComponents.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace Lumora {

LevelTestWorld::LevelTestWorld() {
    RegisterPhysicsComponents(registry);
    RegisterRenderComponents(registry);
    RegisterUiComponents(registry);  // characters carry world-space health bars
    RegisterLevelComponents(registry);
    // The component types have to be in the registry by now, because the template library was
    // built on that registry.
    ContentResult loaded = templates.LoadFolder("content/templates/level");
    EXPECT_TRUE(loaded.Ok()) << (loaded.errors.empty() ? "" : loaded.errors.front().ToString());
    // The layers as the Game scene sets them (PhysicsLayerSettings).
    ConfigurePhysicsLayers(world.AddSystem<TriggerSystem>().Layers());
    EngineSettings settings;
    settings.dataFolder = dataFolder_.Path();
    engine = std::make_unique<Engine>(settings);
    PoolManager::Init(world, templates);
    SaveController::Init(0.0f, true);
}

std::shared_ptr<const LevelsDatabase> LevelTestWorld::ShippedDatabase() {
    LevelsDatabaseLoad load = LevelsDatabaseLoader::Load("content", templates);
    EXPECT_TRUE(load.Ok()) << (load.errors.empty() ? "" : load.errors.front().ToString());
    // The loader's unique pointer gives up ownership here, and callers share a read-only database.
    return std::shared_ptr<const LevelsDatabase>(std::move(load.database));
}

LevelsDatabaseLoad LevelTestWorld::LoadDatabase(std::string_view catalogue, const std::map<std::string, std::string>& levels) {
    auto source = [&levels](const std::string& name, std::string& error) -> std::optional<std::string> {
        auto it = levels.find(name);
        if (it == levels.end()) {
            // This text ends up in the loader's error for the level, after the file name and path.
            error = "cannot read the file";
            return std::nullopt;
        }
        return it->second;
    };
    // "test" is just a label: level "one" is reported as "test/one.json", though no such file is
    // opened.
    return LevelsDatabaseLoader::LoadText("test/LevelsDatabase.json", catalogue, "test", source, templates);
}

BonusStageSave& LevelTestWorld::GetBonusStageSave() {
    return *SaveController::GetSaveObject<BonusStageSave>(BonusStageSave::SAVE_NAME);
}

std::string EditedShippedCatalogue(const std::function<void(nlohmann::json& catalogue)>& change) {
    std::ifstream in("content/levels/LevelsDatabase.json");
    std::stringstream text;
    text << in.rdbuf();
    // The false turns exceptions off, so bad JSON yields a discarded value that the next check can
    // report.
    nlohmann::json catalogue = nlohmann::json::parse(text.str(), nullptr, false);
    EXPECT_FALSE(catalogue.is_discarded());
    change(catalogue);
    return catalogue.dump();
}

}  // namespace Lumora
