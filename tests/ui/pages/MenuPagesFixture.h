#pragma once

#include "RegisterGameComponents.h"

#include "core/startup/StartupModules.h"
#include "core/ui/UIController.h"
#include "game/economy/CurrencyController.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/host/RecordingHostBridge.h"
#include "platform/host/RecordingUrlOpener.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Lumora::Testing {

// The real Game scene on the headless engine, as the game starts it, with the back ends a test
// reads: the device clock (a manual one, standing in Beijing at 2024-01-01 10:00:00 until moved),
// the link opener, the audio and the host. Each test starts from a first launch; Relaunch quits
// the game (the save is written) and starts it again on the same data folder at the same moment.
class MenuPagesFixture : public ::testing::Test {
protected:
    static constexpr const char* kStoreButton = "Game UI/Main Menu/Safe Area/Store Button";
    static constexpr const char* kSettingsButton = "Game UI/Main Menu/Safe Area/Settings Button";
    static constexpr int64_t kZoneOffset = 8 * 3600;

    void TearDown() override {
        Stop();
        scratch_.reset();
    }

    // editMonetization changes settings/Monetization.json before the game starts.
    void Launch(const std::function<void(nlohmann::json&)>& editMonetization = {}) {
        Stop();
        scratch_.emplace("menu");
        root_ = scratch_->Path();
        std::filesystem::create_directories(root_ / "data");
        contentFolder_ = "content";
        if (editMonetization) {
            contentFolder_ = root_ / "content";
            std::filesystem::copy("content", contentFolder_, std::filesystem::copy_options::recursive);
            const auto file = contentFolder_ / "settings" / "Monetization.json";
            nlohmann::json json = nlohmann::json::parse(std::ifstream(file), nullptr, false);
            ASSERT_FALSE(json.is_discarded());
            editMonetization(json);
            std::ofstream(file) << json.dump(2);
        }
        now_ = FromCivilTime(CivilTime{2024, 1, 1, 10, 0, 0}, kZoneOffset);
        Start();
    }

    void Relaunch() {
        Stop();
        Start();
    }

    // As the window closing does: what is pending is saved, then the run ends.
    void Stop() {
        if (engine) engine->Quit();
        startup.reset();
        engine.reset();
        clock = nullptr;
        opener = nullptr;
        audio = nullptr;
        host = nullptr;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->StepFrame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Enough frames for any page animation.
    void Settle() { Frames(45); }
    // The device clock moves on (frames alone do not move it).
    void Advance(std::chrono::milliseconds by) {
        clock->Advance(by);
        now_ = clock->Now();
    }

    World& GetWorld() { return engine->GetWorld(); }
    GameObject* Find(const std::string& path) { return GetWorld().FindObject(path); }
    // Whether the object below "Game UI" at `path` is active itself (inactive ones included).
    bool ActiveSelf(const std::string& path) {
        GameObject* ui = Find("Game UI");
        GameObject* object = ui ? ui->FindChild(path) : nullptr;
        EXPECT_NE(object, nullptr) << path;
        return object && object->IsActiveSelf();
    }
    bool Click(const std::string& path) { return ClickObject(GetWorld(), path); }
    std::string TextOf(const std::string& path) {
        GameObject* object = Find(path);
        Text* text = object ? object->GetComponent<Text>() : nullptr;
        return text ? text->GetText() : "<no text>";
    }
    std::string SpriteOf(const std::string& path) {
        GameObject* object = Find(path);
        Image* image = object ? object->GetComponent<Image>() : nullptr;
        return image ? image->GetSprite() : "<no image>";
    }
    template <class Page>
    static bool Displayed() {
        Page* page = UIController::GetPage<Page>();
        return page && page->IsPageDisplayed();
    }
    static int32_t Money() { return CurrencyController::Get(CurrencyType::Money); }

    // From the menu, through its button, once it has slid in; the page has opened.
    void OpenFromMenu(const char* button) {
        Seconds(0.6f);
        ASSERT_TRUE(Click(button));
        Settle();
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<StartupModules> startup;
    ManualClock* clock = nullptr;          // owned by the engine
    RecordingUrlOpener* opener = nullptr;  // owned by the engine
    SilentAudioBackend* audio = nullptr;   // owned by the engine
    RecordingHostBridge* host = nullptr;   // owned by the engine

private:
    void Start() {
        EngineSettings settings;
        settings.dataFolder = root_ / "data";
        settings.contentFolder = contentFolder_;
        EngineBackends backends;
        auto madeClock = std::make_unique<ManualClock>(now_, kZoneOffset);
        clock = madeClock.get();
        backends.clock = std::move(madeClock);
        auto madeOpener = std::make_unique<RecordingUrlOpener>();
        opener = madeOpener.get();
        backends.urlOpener = std::move(madeOpener);
        auto madeAudio = std::make_unique<SilentAudioBackend>(true);
        audio = madeAudio.get();
        backends.audio = std::move(madeAudio);
        auto madeHost = std::make_unique<RecordingHostBridge>();
        host = madeHost.get();
        backends.host = std::move(madeHost);
        backends.http = std::make_unique<FakeHttpClient>();
        engine = std::make_unique<Engine>(settings, std::move(backends));
        RegisterGameComponents(engine->GetRegistry());
        engine->LoadContent();
        startup = std::make_unique<StartupModules>(*engine);
        startup->Run();
        ASSERT_TRUE(engine->LoadScene("Game"));
        Frames(2);
    }

    std::optional<ScratchFolder> scratch_;
    std::filesystem::path root_;
    std::filesystem::path contentFolder_;
    IClock::TimePoint now_;
};

}  // namespace Lumora::Testing
