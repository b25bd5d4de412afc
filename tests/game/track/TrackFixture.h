#pragma once

#include "../records/EditedLevels.h"
#include "RegisterGameComponents.h"

#include "core/pool/Pool.h"
#include "core/startup/StartupModules.h"
#include "game/economy/CurrencyController.h"
#include "game/movement/MovementManager.h"
#include "game/records/LevelData.h"
#include "game/records/LevelsDatabase.h"
#include "game/records/LevelsDatabaseLoader.h"
#include "game/track/Drop.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/host/RecordingHostBridge.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/storage/DataFolder.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Lumora::Testing {

// The real Game scene on the headless engine, with money (coins from the shipped coin template,
// balance starting at 0) and the drop system set up (heal items from the shipped heal template,
// one Default throw animation). Records of obstacles and enemies are read from JSON through the
// real level loader.
class TrackFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        std::filesystem::create_directories(root_ / "data");
        EngineSettings settings;
        settings.dataFolder = root_ / "data";
        settings.contentFolder = "content";
        EngineBackends backends;
        backends.host = std::make_unique<RecordingHostBridge>();
        backends.http = std::make_unique<FakeHttpClient>();
        backends.audio = std::make_unique<SilentAudioBackend>(true);
        engine = std::make_unique<Engine>(settings, std::move(backends));
        RegisterGameComponents(engine->GetRegistry());
        engine->LoadContent();
        startup = std::make_unique<StartupModules>(*engine);
        startup->Run();
        // Money whose coins are the shipped coin template, whatever the authored currencies say
        // (the scene's currency start-up then finds the system up).
        CurrencyDatabase currencies;
        Currency money;
        money.SetCurrencyType(CurrencyType::Money);
        money.Data().dropTemplate = TemplateRef("Drop Coin", engine->GetTemplates().Find("Drop Coin"));
        currencies.currencies.push_back(std::move(money));
        CurrencyController::Init(std::move(currencies));
        ASSERT_TRUE(engine->LoadScene("Game"));
        Frames(2);

        InitialiseDrops(2.0f);
    }

    // The engine's destruction ends the game's state and every service it fed.
    void TearDown() override {
        startup.reset();
        engine.reset();
    }

    // One Default animation of the given radius, heal items from their template.
    void InitialiseDrops(float radius, float fallTime = 0.5f) {
        DropableItemSettings settings;
        CustomDropItemData heal;
        heal.dropableItemType = DropableItemType::Heal;
        heal.dropObject = TemplateRef("Drop Heal", engine->GetTemplates().Find("Drop Heal"));
        settings.customDropItems.push_back(heal);
        DropAnimation animation;
        animation.fallStyle = DropFallingStyle::Default;
        animation.fallTime = fallTime;
        animation.offsetY = 0.5f;
        animation.radius = radius;
        settings.dropAnimations.push_back(animation);
        Drop::Initialise(settings);
    }

    // A level whose obstacles and enemies are these records, read by the real loader.
    const LevelData& LoadRecords(const nlohmann::json& obstacles, const nlohmann::json& enemies = nlohmann::json::array()) {
        return levels_.Load(engine->GetTemplates(), "track_test", [&](nlohmann::json& level) {
            level["obstaclesData"] = obstacles;
            level["enemiesData"] = enemies;
            level["boostersData"] = nlohmann::json::array();
        });
    }

    template <class T>
    T* Spawn(const std::string& templateName) {
        GameObject* object = engine->GetTemplates().Instantiate(templateName, engine->GetWorld());
        EXPECT_NE(object, nullptr) << templateName;
        return object ? object->GetComponent<T>() : nullptr;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->StepFrame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    World& GetWorld() { return engine->GetWorld(); }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<StartupModules> startup;
    static int32_t Money() { return CurrencyController::Get(CurrencyType::Money); }

private:

    const ScratchFolder scratch_{"track"};  // TearDown ends the engine before it goes
    const std::filesystem::path root_ = scratch_.Path();
    EditedLevels levels_;
};

}  // namespace Lumora::Testing
