/*
 * Runs the start-up modules on a real engine and checks that the services come up, that pending
 * changes reach the save file at the right moments, and that broken settings fall back to
 * defaults. Start writes the settings files, builds the engine with a fake HTTP client and a
 * silent audio backend, and runs the modules. The services are then reached through static calls.
 * Tests that loop over cases call TearDown and SetUp between them, so that each case begins with a
 * new engine and an empty data folder.
 */
#include "core/startup/StartupModules.h"

#include "core/ads/AdsManager.h"
#include "core/audio/AudioController.h"
#include "core/pool/PoolManager.h"
#include "core/save/SaveController.h"
#include "core/save/SimpleSaves.h"
#include "core/startup/SaveCallbackReceiver.h"
#include "core/tween/TweenSystem.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/scene/GameObject.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Lumora {
namespace {

// An engine over a content folder that holds only the start-up and monetisation settings, and a
// fresh data folder.
class StartupModulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_.emplace("startup-modules");
        root = scratch_->Path();
        std::filesystem::create_directories(root / "content" / "settings");
        std::filesystem::create_directories(root / "data");
    }
    // StartupModules was built on the engine, so it goes first, then the engine, then the folder
    // both work in. Resetting an empty member does nothing, so this may also run when Start was
    // never called.
    void TearDown() override {
        startup.reset();
        engine.reset();
        scratch_.reset();
    }

    // Returns what Run reports, which is false for unreadable settings even though the modules are
    // running by then. A caller must not take false to mean that nothing was started.
    bool Start(const std::string& settingsText) {
        // The temporary stream is closed at the end of the statement, so the text is on disk
        // before the engine and the modules are created.
        std::ofstream(root / "content" / "settings" / StartupSettings::kFileName) << settingsText;
        // Monetisation authored off: the ads manager comes up without providers.
        std::ofstream(root / "content" / "settings" / "Monetization.json") << "{}";
        EngineSettings settings;
        settings.contentFolder = root / "content";
        settings.dataFolder = root / "data";
        EngineBackends backends;
        backends.http = std::make_unique<FakeHttpClient>();
        backends.audio = std::make_unique<SilentAudioBackend>(false);
        engine = std::make_unique<Engine>(settings, std::move(backends));
        startup = std::make_unique<StartupModules>(*engine);
        return startup->Run();
    }
    // A change that needs saving, as a currency change makes one.
    void ChangeSomething() {
        SaveController::GetSaveObject<SimpleIntSave>("test value")->SetValue(7);
        SaveController::MarkAsSaveIsRequired();
    }
    // A save may still be on its way to the disk in the background, so the pending write is waited
    // for first; otherwise the answer would depend on timing.
    bool SaveFileExists() {
        SaveController::WaitForPendingWrite();
        return std::filesystem::exists(root / "data" / SaveController::SAVE_FILE_NAME);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->StepFrame();
    }

    // Members are destroyed in reverse order of declaration, so this order matches TearDown:
    // startup, engine, folder. The optional lets SetUp create a new folder for each case.
    std::optional<Testing::ScratchFolder> scratch_;
    std::filesystem::path root;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<StartupModules> startup;
};

TEST_F(StartupModulesTest, EveryServiceIsUpBeforeTheSceneIsLoaded) {
    // Must exist before Start, because the haptics message checked below is logged while the
    // modules start.
    LogCapture capture;
    ASSERT_TRUE(Start("{}"));
    World& world = engine->GetWorld();
    EXPECT_TRUE(SaveController::IsSaveLoaded());
    GameObject* receiver = world.FindObject(SaveCallbackReceiver::kObjectName);
    ASSERT_NE(receiver, nullptr);
    EXPECT_TRUE(world.IsPersistent(*receiver));
    EXPECT_EQ(PoolManager::GetWorld(), &world);
    EXPECT_NE(world.GetSystem<TweenSystem>(), nullptr);
    EXPECT_TRUE(AudioController::IsInitialized());
    EXPECT_EQ(AudioController::Backend(), &engine->GetAudio());
    EXPECT_TRUE(capture.Contains("[Haptic]: Unsupported platform"));  // no vibrator on desktop
    EXPECT_TRUE(AdsManager::IsModuleInitialized());

    // Scene loads keep the receiver and the ads manager's step.
    world.DestroyAllExceptPersistent();
    // The check comes after a full frame, so it also covers what stepping the world does after the
    // wipe.
    Frames(1);
    EXPECT_NE(world.FindObject(SaveCallbackReceiver::kObjectName), nullptr);
    EXPECT_NE(world.FindObject(AdsManager::kExecutorObjectName), nullptr);
}

TEST_F(StartupModulesTest, PendingChangesReachTheFileOnGameTimeFocusLossAndQuit) {
    // The triggers capture the fixture, not the engine: no engine exists yet when the table is
    // built, and each case makes its own.
    struct Case {
        const char* when;
        std::function<void()> trigger;
        bool written;
    } cases[] = {
        {"auto-save after 1 s of game time", [this] { Frames(61); }, true},
        {"auto-save waits while the game is paused",
         [this] {
             engine->GetWorld().GetTime().SetTimeScale(0.0f);
             // About twice the frames that are enough in the first case, so only the stopped game
             // time can explain a missing file.
             Frames(120);
         },
         false},
        {"focus loss", [this] { engine->SetFocus(false); }, true},
        {"quit without focus loss", [this] { engine->Quit(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        ASSERT_TRUE(Start(R"({ "saveController": { "autoSaveDelay": 1.0 } })"));
        ChangeSomething();
        Frames(1);
        // Shows that neither the change nor a single frame writes the file, so a file found after
        // the trigger is the trigger's doing.
        EXPECT_FALSE(SaveFileExists());
        c.trigger();
        EXPECT_EQ(SaveFileExists(), c.written);
        // Without a new data folder, the file of one case would still be there for the next and
        // fail its first check.
        TearDown();
        SetUp();
    }
}

TEST_F(StartupModulesTest, ABrokenSettingsFileIsLoggedAndTheModulesStartWithDefaults) {
    // The texts fail in different ways: JSON that is cut off, a value of the wrong type, a section
    // that isn't known, and counts above and below their range. Apart from the first, the expected
    // error names the path of the setting.
    struct Case {
        const char* text;
        std::string error;
    } cases[] = {
        {"{ \"saveController\": ", "malformed JSON"},
        {R"({ "saveController": { "autoSaveDelay": "soon" } })", "/saveController/autoSaveDelay"},
        {R"({ "sound": {} })", "/sound"},
        // Counts that allocate up front are bounded, or a typo could ask for gigabytes.
        {R"({ "tween": { "tweensUpdateCount": 2000000000 } })", "/tween/tweensUpdateCount: 2000000000 is out of range (0 to 100000)"},
        {R"({ "audio": { "audioSourcesPoolSize": -1 } })", "/audio/audioSourcesPoolSize: -1 is out of range (0 to 256)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LogCapture capture;
        // One bad value turns down the whole file, but the start goes on: the services checked
        // below must be up all the same.
        EXPECT_FALSE(Start(c.text));
        EXPECT_TRUE(capture.ContainsSubstring(std::string(StartupSettings::kFileName) + ": "));
        EXPECT_TRUE(capture.ContainsSubstring(c.error));
        EXPECT_TRUE(capture.Contains(
            "[Startup]: The start-up settings could not be read; every module starts with its defaults"));
        EXPECT_TRUE(SaveController::IsSaveLoaded());
        EXPECT_TRUE(AudioController::IsInitialized());
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace Lumora
