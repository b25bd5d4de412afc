#pragma once

#include "game/records/LevelsDatabaseLoader.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/scene/World.h"

#include "ScratchFolder.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Lumora {

class BonusStageSave;

// A world with the shipped level templates (content/templates/level) loaded and the pools'
// context and the save system set up, as the game has them when the level controller starts.
// One at a time: it owns the process-wide pool registry and save controller while it lives.
class LevelTestWorld {
    Testing::ScratchFolder dataFolder_{"level"};  // declared first: it goes after the engine

public:
    LevelTestWorld();
    LevelTestWorld(const LevelTestWorld&) = delete;
    LevelTestWorld& operator=(const LevelTestWorld&) = delete;

    // The shipped catalogue and levels, read against these templates (must load cleanly).
    std::shared_ptr<const LevelsDatabase> ShippedDatabase();
    // A catalogue from text; its "levels" names are looked up in `levels` (name → level JSON).
    LevelsDatabaseLoad LoadDatabase(std::string_view catalogue, const std::map<std::string, std::string>& levels = {});

    BonusStageSave& GetBonusStageSave();
    // One frame, so that deferred destruction happens.
    void Step() { world.Step(1.0f / 60.0f); }

    std::unique_ptr<Engine> engine;  // holds the services (pools, save); outlives the world
    ComponentRegistry registry;
    TemplateLibrary templates{registry};
    World world;
};

// The shipped catalogue's text after `change`, so that a test can bring its own levels or
// records against the real content.
std::string EditedShippedCatalogue(const std::function<void(nlohmann::json& catalogue)>& change);

}  // namespace Lumora
