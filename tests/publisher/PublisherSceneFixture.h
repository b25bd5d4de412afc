#pragma once

#include "RegisterGameComponents.h"

#include "core/startup/StartupModules.h"
#include "game/economy/CurrencyController.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/host/RecordingHostBridge.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Clock.h"
#include "platform/ui/UiTesting.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace Lumora::Testing {

// The real Game scene with the publisher's screens, driven through their buttons: a headless
// engine on a recording host and a clock the test sets, on one data folder for the whole test so
// that a second Launch is the next start of the same player's game.
class PublisherSceneFixture : public ::testing::Test {
protected:
    static constexpr const char* kWheelButton = "Game UI/Main Menu/Safe Area/Wheel Button";
    static constexpr const char* kSignInButton = "Game UI/Main Menu/Safe Area/Sign-in Button";
    static constexpr int64_t kChinaOffset = 8 * 3600;

    void SetUp() override {
        scratch_.emplace("publisher-scene");
        root_ = scratch_->Path();
    }

    void TearDown() override {
        Stop();
        scratch_.reset();
    }

    // Starts the game as a player does, with the device's wall clock at `local` (in UTC+8).
    void Launch(const CivilTime& local = {2024, 3, 4, 10, 0, 0}, uint64_t seed = 1) {
        Stop();
        EngineSettings settings;
        settings.dataFolder = root_;
        settings.contentFolder = "content";
        settings.seed = seed;
        EngineBackends backends;
        auto recording = std::make_unique<RecordingHostBridge>();
        host = recording.get();
        backends.host = std::move(recording);
        backends.http = std::make_unique<FakeHttpClient>();
        backends.audio = std::make_unique<SilentAudioBackend>(true);
        auto manual = std::make_unique<ManualClock>(ManualClock::AtLocal(local, kChinaOffset));
        clock = manual.get();
        backends.clock = std::move(manual);
        engine = std::make_unique<Engine>(settings, std::move(backends));
        RegisterGameComponents(engine->GetRegistry());
        ASSERT_TRUE(engine->LoadContent());
        startup = std::make_unique<StartupModules>(*engine);
        startup->Run();
        ASSERT_TRUE(engine->LoadScene("Game"));
        Frames(2);
    }

    // The game closes: what it keeps is written, then everything goes.
    void Stop() {
        if (engine) engine->Quit();
        startup.reset();
        engine.reset();
        host = nullptr;
        clock = nullptr;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->StepFrame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Frames until `done` holds, at most `seconds` of them; whether it held.
    template <class Done>
    bool FramesUntil(Done done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            engine->StepFrame();
        }
        return done();
    }

    World& GetWorld() { return engine->GetWorld(); }
    GameObject* Find(const std::string& path) { return GetWorld().FindObject(path); }
    // Inactive objects too, by path from a root.
    GameObject* FindAny(const std::string& path) {
        const size_t slash = path.find('/');
        for (GameObject* root : GetWorld().GetRoots()) {
            if (root->IsDestroyed() || root->GetName() != path.substr(0, slash)) continue;
            return slash == std::string::npos ? root : root->FindChild(path.substr(slash + 1));
        }
        return nullptr;
    }
    bool Shown(const std::string& path) {
        GameObject* object = FindAny(path);
        return object && object->IsActiveInHierarchy();
    }
    bool Click(const std::string& path) { return ClickObject(GetWorld(), path); }

    // Every later reward video is reported watched, as the host does once a player saw it.
    void HostRewardsVideos() { host->SetReply("ShowAD_JL", HostMessage{"ADSS", "RVCallBack", ""}); }
    // The host reports a watched video (again) without a new request.
    void HostReportsVideo() {
        engine->GetHost().PostToGame("ADSS", "RVCallBack", "");
        Frames(1);
    }

    static int32_t Money() { return CurrencyController::Get(CurrencyType::Money); }
    int StoredInt(const char* key, int fallback = 0) { return engine->GetStoredSettings().GetInt(key, fallback); }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<StartupModules> startup;
    RecordingHostBridge* host = nullptr;
    ManualClock* clock = nullptr;  // the engine's

private:
    std::optional<ScratchFolder> scratch_;
    std::filesystem::path root_;
};

}  // namespace Lumora::Testing
