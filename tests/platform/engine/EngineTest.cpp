/*
 * Runs whole engines against a small content folder and a scratch data folder. The tests cover
 * loading a scene, messages from the host, focus and quit listeners, stored settings and the
 * random seed. MakeEngine builds the engine, and content has to be loaded before a scene can be.
 */
#include "platform/engine/Engine.h"
#include "platform/host/RecordingHostBridge.h"
#include "platform/log/Log.h"
#include "platform/physics/TriggerSystem.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Lumora {
namespace {

// Answers the host's calls and counts trigger contacts, to see both reach the scene.
class EchoReceiver : public Component {
public:
    std::vector<std::string> messages;
    // Stores the call as text, so method "RVCallBack" with argument "1" becomes "RVCallBack(1)".
    bool OnMessage(std::string_view method, const std::string& argument) override {
        messages.push_back(std::string(method) + "(" + argument + ")");
        return true;
    }
};

class EngineTest : public testing::Test {
protected:
    // The engine takes over the host bridge. Without one, backends.host stays null.
    std::unique_ptr<Engine> MakeEngine(uint64_t seed = 1, std::unique_ptr<IHostBridge> host = nullptr) {
        EngineSettings settings;
        settings.contentFolder = "tests/fixtures/engine";
        settings.dataFolder = dataFolder_;
        settings.seed = seed;
        EngineBackends backends;
        backends.host = std::move(host);
        auto engine = std::make_unique<Engine>(settings, std::move(backends));
        // Registered before the engine is handed out, so the type is known by the time a test
        // loads content that uses it.
        engine->GetRegistry().Register<EchoReceiver>("EchoReceiver");
        return engine;
    }

    // Must stay above dataFolder_, which is set from it. Both outlive the engines, since those are
    // locals of the test bodies.
    const Testing::ScratchFolder scratch_{"engine"};
    const std::filesystem::path dataFolder_ = scratch_.Path();
};

TEST_F(EngineTest, LoadsASceneOfTemplatesAndRunsItsPhysics) {
    auto engine = MakeEngine();
    ASSERT_TRUE(engine->LoadContent());
    ASSERT_TRUE(engine->LoadScene("Main"));
    World& world = engine->GetWorld();
    GameObject* a = world.FindObject("Crate A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetLayer(), 3);
    EXPECT_EQ(Engine::Of(world), engine.get());
    engine->RunFrames(3);
    // The two crates overlap: one pair is live in the trigger system.
    EXPECT_EQ(engine->GetPhysics().ActivePairCount(), 1u);
}

TEST_F(EngineTest, RefusesBadSceneNamesAndMissingScenes) {
    auto engine = MakeEngine();
    ASSERT_TRUE(engine->LoadContent());
    LogCapture capture;
    // The first name would lead out of the scene folder, the second is well formed but has no
    // scene. Both return false and leave something in the log.
    EXPECT_FALSE(engine->LoadScene("../Main"));
    EXPECT_FALSE(engine->LoadScene("Nowhere"));
    EXPECT_GE(capture.Entries().size(), 2u);
}

TEST_F(EngineTest, HostCallsArriveBetweenFramesOnTheMainThread) {
    auto host = std::make_unique<RecordingHostBridge>();
    // Taken before the bridge is moved into the engine, and usable only as long as the engine
    // lives.
    IHostBridge* hostView = host.get();
    auto engine = MakeEngine(1, std::move(host));
    ASSERT_TRUE(engine->LoadContent());
    ASSERT_TRUE(engine->LoadScene("Main"));
    auto* receiver = engine->GetWorld().FindObject("Host Receiver")->GetComponent<EchoReceiver>();
    hostView->PostToGame("Host Receiver", "RVCallBack", "1");
    // The posted message waits. It reaches the component during the next StepFrame and not inside
    // PostToGame.
    EXPECT_TRUE(receiver->messages.empty());
    engine->StepFrame();
    EXPECT_EQ(receiver->messages, (std::vector<std::string>{"RVCallBack(1)"}));
}

TEST_F(EngineTest, FocusAndQuitReachListenersOnce) {
    auto engine = MakeEngine();
    std::vector<std::string> events;
    engine->AddFocusListener([&](bool focus) { events.push_back(focus ? "focus" : "blur"); });
    engine->AddQuitListener([&] { events.push_back("quit"); });
    engine->SetFocus(false);
    engine->Quit();
    // The second call must not run the listener again, so "quit" appears once in the events.
    engine->Quit();
    EXPECT_EQ(events, (std::vector<std::string>{"blur", "quit"}));
    EXPECT_TRUE(engine->IsQuitRequested());
}

TEST_F(EngineTest, EachEngineKeepsItsFilesInItsOwnDataFolder) {
    // Lies inside the first engine's folder, so the two stay apart even when one folder holds the
    // other.
    const std::filesystem::path other = dataFolder_ / "other";
    auto first = MakeEngine();
    EngineSettings settings;
    settings.dataFolder = other;
    Engine second(settings);
    EXPECT_EQ(first->GetDataFolder().Path(), dataFolder_);
    EXPECT_EQ(second.GetDataFolder().File("save"), other / "save");
    first->GetStoredSettings().SetInt("Level", 1);
    second.GetStoredSettings().SetInt("Level", 2);
    // One frame each before reading back, as the values have to be on disk by then.
    first->StepFrame();
    second.StepFrame();
    // Reads through a new StoredSettings, so the value comes from the folder and not from the
    // engine's memory.
    EXPECT_EQ(StoredSettings(DataFolder(dataFolder_)).GetInt("Level"), 1);
    EXPECT_EQ(StoredSettings(DataFolder(other)).GetInt("Level"), 2);
}

// Two engines with seed 42 must give the same ten numbers in the same order, drawn in step from
// their own worlds.
TEST_F(EngineTest, SameSeedSameRun) {
    auto first = MakeEngine(42);
    auto second = MakeEngine(42);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(first->GetWorld().GetRandom().NextU64(), second->GetWorld().GetRandom().NextU64());
    }
}

}  // namespace
}  // namespace Lumora
