// Two engines on two threads, each with the framework's services started, run the same kind of
// work at the same time: neither sees the other's save, tweens, pools or log, and each gets
// exactly what it gets alone.
#include "../TestEngine.h"
#include "core/pool/Pool.h"
#include "core/pool/PoolManager.h"
#include "core/save/SaveController.h"
#include "core/save/SimpleSaves.h"
#include "core/startup/StartupModules.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenEngine.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <barrier>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace Lumora {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    std::vector<float> tweenValues;  // one per frame
    int delayedCalls = 0;
    size_t pools = 0;
    std::vector<std::string> pooledNames;
    int32_t storedValue = -1;  // as the next run on the same data folder reads it
    std::vector<std::string> log;  // everything this run's thread wrote

    bool operator==(const Outcome&) const = default;
};

EngineSettings On(const fs::path& folder) {
    EngineSettings settings;
    settings.dataFolder = folder;
    return settings;
}

// One run of the services on a fresh data folder: a pool and its instances, a tween and a
// delayed call over one second of frames, a saved record read back by the next run. With
// `meet`, the run waits for the other one once its pool, tweens and record exist, so that both
// engines are live and busy at the same time.
Outcome RunServices(const fs::path& folder, int value, std::barrier<>* meet) {
    fs::remove_all(folder);
    Outcome outcome;
    LogCapture capture;
    {
        Engine engine(On(folder));
        StartupModules(engine).Run(StartupSettings{});
        SaveController::SetClock([] { return BinaryDateTime::FromTicks(0, BinaryDateTime::Kind::Local); });
        EXPECT_TRUE(engine.GetTemplates().LoadText("crate.json", R"([{ "name": "Crate" }])").Ok());

        Pool pool(engine.GetTemplates().Find("Crate"), "Crates");  // the same name in both engines
        for (int i = 0; i < value; ++i) {
            GameObject* taken = pool.GetPooledObject();
            outcome.pooledNames.push_back(taken ? taken->GetName() : "<none>");
        }
        Tween::DoFloat(0.0f, static_cast<float>(value), 1.0f, [&](float v) { outcome.tweenValues.push_back(v); });
        Tween::DelayedCall(0.5f, [&] { ++outcome.delayedCalls; });
        SaveController::GetSaveObject<SimpleIntSave>("value")->SetValue(value);
        SaveController::Save(true, false);
        outcome.pools = PoolManager::GetPools().size();

        if (meet) meet->arrive_and_wait();
        engine.RunFrames(70);
        if (meet) meet->arrive_and_wait();
    }
    {
        Engine next(On(folder));
        SaveController::Init(0.0f, false);
        outcome.storedValue = SaveController::GetSaveObject<SimpleIntSave>("value")->Value();
    }
    for (const LogEntry& entry : capture.Entries()) outcome.log.push_back(entry.message);
    fs::remove_all(folder);
    return outcome;
}

TEST(EngineIsolationTest, TwoEnginesOnTwoThreadsGetWhatEachGetsAlone) {
    const Testing::ScratchFolder root("isolation");
    const fs::path folderA = root / "a";
    const fs::path folderB = root / "b";
    const Outcome aloneA = RunServices(folderA, 3, nullptr);
    const Outcome aloneB = RunServices(folderB, 5, nullptr);

    Outcome a;
    Outcome b;
    std::barrier meet(2);
    std::thread first([&] { a = RunServices(folderA, 3, &meet); });
    std::thread second([&] { b = RunServices(folderB, 5, &meet); });
    first.join();
    second.join();

    EXPECT_EQ(a, aloneA);
    EXPECT_EQ(b, aloneB);
    // And what each got is its own: one pool of that name each, its own tween and record.
    EXPECT_EQ(a.pools, 1u);
    EXPECT_EQ(b.pools, 1u);
    EXPECT_EQ(a.pooledNames, (std::vector<std::string>{"Crates e0", "Crates e1", "Crates e2"}));
    EXPECT_EQ(b.pooledNames.size(), 5u);
    ASSERT_FALSE(a.tweenValues.empty());
    ASSERT_FALSE(b.tweenValues.empty());
    EXPECT_EQ(a.tweenValues.back(), 3.0f);
    EXPECT_EQ(b.tweenValues.back(), 5.0f);
    EXPECT_EQ(a.delayedCalls, 1);
    EXPECT_EQ(b.delayedCalls, 1);
    EXPECT_EQ(a.storedValue, 3);
    EXPECT_EQ(b.storedValue, 5);
    const std::string missingA = "File at path : \"" + (folderA / "save").string() + "\" does not exist.";
    EXPECT_NE(std::find(a.log.begin(), a.log.end(), missingA), a.log.end());
    EXPECT_EQ(std::find(b.log.begin(), b.log.end(), missingA), b.log.end());  // a's messages stay with a
}

// The current engine, and with it the tween engine the static calls use, is per thread.
TEST(EngineIsolationTest, AnotherThreadHasNoCurrentEngineNorTweenEngine) {
    Testing::TestEngine engine;
    Tween::DelayedCall(1.0f, [] {});
    ASSERT_NE(TweenEngine::Current(), nullptr);
    Engine* seenEngine = &engine.Get();
    TweenEngine* seenTweens = TweenEngine::Current();
    std::thread([&] {
        seenEngine = Engine::Current();
        seenTweens = TweenEngine::Current();
    }).join();
    EXPECT_EQ(seenEngine, nullptr);
    EXPECT_EQ(seenTweens, nullptr);
}

}  // namespace
}  // namespace Lumora
