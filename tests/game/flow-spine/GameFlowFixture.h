#pragma once

#include "RegisterGameComponents.h"

#include "core/save/SaveController.h"
#include "core/ui/UIController.h"
#include "core/startup/StartupModules.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/host/RecordingHostBridge.h"
#include "platform/log/Log.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/storage/DataFolder.h"
#include "ui/UIComplete.h"
#include "ui/UIGame.h"
#include "ui/UIGameOver.h"
#include "ui/UIMainMenu.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Lumora::Testing {

// The real Game scene on the headless engine, started as the game starts: registration, content,
// the start-up modules, then the scene. Each test gets a fresh data folder (so a first launch),
// and may replace the game settings: the content folder is then a copy with its own GameData.
class GameFlowFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void TearDown() override { Stop(); }

    // gameData: the text of settings/GameData.json, or empty for the authored one. editScene
    // changes the Game scene's JSON before it is loaded. A set editContent changes the copied
    // content folder before the engine reads it.
    void Launch(const std::string& gameData = {}, const std::function<void(nlohmann::json&)>& editScene = {}) {
        if (!keepData_ || !scratch_) scratch_.emplace("flow");
        root_ = scratch_->Path();
        keepData_ = false;
        std::filesystem::remove_all(root_ / "content");
        std::filesystem::create_directories(root_ / "data");
        EngineSettings settings;
        settings.dataFolder = root_ / "data";
        settings.contentFolder = "content";
        settings.screenWidth = screenWidth;
        settings.screenHeight = screenHeight;
        if (!gameData.empty() || editScene || editContent) {
            settings.contentFolder = root_ / "content";
            std::filesystem::copy("content", settings.contentFolder, std::filesystem::copy_options::recursive);
        }
        if (editContent) editContent(settings.contentFolder);
        if (!gameData.empty()) std::ofstream(settings.contentFolder / "settings" / "GameData.json") << gameData;
        if (editScene) {
            const auto scene = settings.contentFolder / "scenes" / "Game.json";
            nlohmann::json json = nlohmann::json::parse(std::ifstream(scene), nullptr, false);
            ASSERT_FALSE(json.is_discarded());
            editScene(json);
            std::ofstream(scene) << json.dump(2);
        }
        EngineBackends backends;
        if (nextHost) {
            backends.host = std::move(nextHost);
            host = nullptr;
        } else {
            auto hostBridge = std::make_unique<RecordingHostBridge>();
            host = hostBridge.get();
            backends.host = std::move(hostBridge);
        }
        backends.http = std::make_unique<FakeHttpClient>();
        backends.audio = std::make_unique<SilentAudioBackend>(true);
        engine = std::make_unique<Engine>(settings, std::move(backends));
        RegisterGameComponents(engine->GetRegistry());
        engine->LoadContent();
        startup = std::make_unique<StartupModules>(*engine);
        startup->Run();
        ASSERT_TRUE(engine->LoadScene("Game"));
    }

    // A small authored level as a designer writes one: the shipped first level's road, finish,
    // spawn and camera with no gates, boosters, obstacles, enemies or scenery; a test adds the
    // elements it is about.
    static nlohmann::json EmptyLevel() {
        nlohmann::json level = nlohmann::json::parse(std::ifstream("content/levels/level_01.json"), nullptr, false);
        EXPECT_FALSE(level.is_discarded());
        for (const char* list : {"gatesData", "boostersData", "obstaclesData", "enemiesData", "environmentLevelData"}) {
            level[list] = nlohmann::json::array();
        }
        return level;
    }
    // The game on a content folder whose catalogue lists only `level`, as levels/authored.json
    // (kept in editContent, so a relaunch plays it too).
    void LaunchLevel(const nlohmann::json& level, const std::string& gameData = {}) {
        editContent = [level](const std::filesystem::path& content) {
            const auto catalogueFile = content / "levels" / "LevelsDatabase.json";
            nlohmann::json catalogue = nlohmann::json::parse(std::ifstream(catalogueFile), nullptr, false);
            ASSERT_FALSE(catalogue.is_discarded());
            catalogue["levels"] = {"authored"};
            std::ofstream(catalogueFile) << catalogue.dump(2);
            std::ofstream(content / "levels" / "authored.json") << level.dump(2);
        };
        Launch(gameData);
    }

    // The game is closed as a player closes it (the save written first) and launched again on
    // the same data folder; the arguments are Launch's.
    void Relaunch(const std::string& gameData = {}, const std::function<void(nlohmann::json&)>& editScene = {}) {
        SaveController::Save(true, false);
        StopEngine();
        keepData_ = true;
        Launch(gameData, editScene);
    }

    // The engine goes, and with it the game's state and every service it fed, as at the end of a
    // run.
    void Stop() {
        StopEngine();
        scratch_.reset();
    }

    void StopEngine() {
        startup.reset();
        engine.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->StepFrame();
    }
    // Enough frames for every page animation (the longest takes 0.5 s).
    void Settle() { Frames(45); }

    World& GetWorld() { return engine->GetWorld(); }

    // How often the clip was played as a sound so far.
    size_t SoundsPlayed(const std::string& clip) {
        auto& audio = static_cast<SilentAudioBackend&>(engine->GetAudio());
        size_t count = 0;
        for (const auto& call : audio.Calls()) {
            count += call.type == SilentAudioBackend::CallType::PlayOneShot && call.clip == clip ? 1 : 0;
        }
        return count;
    }

    // Which pages are up, by the pages' own flags: "menu", "game", "game-over", "complete".
    static std::string ShownPages() {
        std::string pages;
        auto note = [&](UIPage* page, const char* name) {
            if (page && page->IsPageDisplayed()) pages += pages.empty() ? name : std::string(" ") + name;
        };
        note(UIController::GetPage<UIMainMenu>(), "menu");
        note(UIController::GetPage<UIGame>(), "game");
        note(UIController::GetPage<UIGameOver>(), "game-over");
        note(UIController::GetPage<UIComplete>(), "complete");
        return pages;
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<StartupModules> startup;
    RecordingHostBridge* host = nullptr;  // the recording host, unless nextHost replaced it
    // The host the next Launch gives the engine instead of a recording one.
    std::unique_ptr<IHostBridge> nextHost;
    std::function<void(const std::filesystem::path& contentFolder)> editContent;
    // The screen (pixels) the next Launch gives the engine.
    float screenWidth = 1080.0f;
    float screenHeight = 1920.0f;

private:
    std::optional<ScratchFolder> scratch_;
    std::filesystem::path root_;
    bool keepData_ = false;
};

}  // namespace Lumora::Testing
