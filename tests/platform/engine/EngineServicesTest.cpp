/*
 * Checks how an Engine makes, finds and destroys its services, and which engine counts as the
 * current one on a thread. Two small services write to a shared event list from their destructors,
 * which makes the order of destruction visible.
 */
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace Lumora {
namespace {

// The services' destructors write through this without a check, so it must point to a live list
// whenever a service may be destroyed.
std::vector<std::string>* gEvents = nullptr;

struct FirstService {
    ~FirstService() { gEvents->push_back("first gone"); }
    int value = 1;
};

// Uses the first service while it is made and while it goes: the first must outlive it.
struct SecondService {
    // Asking for the first service here makes it before this constructor ends, so it counts as the
    // older of the two.
    explicit SecondService(Engine& engine) : first(engine.Services().Get<FirstService>()) {}
    ~SecondService() { gEvents->push_back("second gone, first holds " + std::to_string(first.value)); }
    FirstService& first;
};

TEST(EngineServicesTest, MadeOnFirstUseAndDestroyedNewestFirstWithTheEngine) {
    // Declared outside the engine's scope, so it is still there when the services write to it.
    std::vector<std::string> events;
    gEvents = &events;
    {
        Engine engine;
        EXPECT_EQ(engine.Services().Find<SecondService>(), nullptr);
        SecondService& second = engine.Services().Get<SecondService>();
        EXPECT_EQ(&engine.Services().Get<SecondService>(), &second);
        // The test did not ask for the first service itself. It exists because making the second
        // one needed it.
        EXPECT_EQ(engine.Services().Find<FirstService>(), &second.first);
        // The destructor must report 7 and not the initial 1, which shows that it reads this same
        // object while it is still alive.
        second.first.value = 7;
    }
    EXPECT_EQ(events, (std::vector<std::string>{"second gone, first holds 7", "first gone"}));
    gEvents = nullptr;
}

TEST(EngineServicesTest, FindingACurrentServiceMakesNoneAndNeedsNoEngine) {
    EXPECT_EQ(Engine::FindCurrentService<FirstService>(), nullptr);  // no engine at all
    Engine engine;
    EXPECT_EQ(Engine::FindCurrentService<FirstService>(), nullptr);
    FirstService& first = Engine::CurrentService<FirstService>();
    EXPECT_EQ(Engine::FindCurrentService<FirstService>(), &first);
    std::vector<std::string> events;
    gEvents = &events;
    // events is declared after the engine and so goes first. Clearing destroys the service while
    // the list still exists.
    engine.Services().Clear();
    gEvents = nullptr;
    EXPECT_EQ(Engine::FindCurrentService<FirstService>(), nullptr);
}

TEST(EngineServicesTest, CurrentIsTheNewestEngineOfThisThreadOrTheScopedOne) {
    EXPECT_EQ(Engine::Current(), nullptr);
    {
        Engine outer;
        EXPECT_EQ(Engine::Current(), &outer);
        {
            Engine inner;
            EXPECT_EQ(Engine::Current(), &inner);
            {
                Engine::CurrentScope scope(outer);
                EXPECT_EQ(Engine::Current(), &outer);
            }
            EXPECT_EQ(Engine::Current(), &inner);
        }
        EXPECT_EQ(Engine::Current(), &outer);

        // Starts as a value other than null, so the null below must have been written by the
        // thread.
        Engine* seenOnOtherThread = &outer;
        std::thread([&] { seenOnOtherThread = Engine::Current(); }).join();
        EXPECT_EQ(seenOnOtherThread, nullptr);
    }
    EXPECT_EQ(Engine::Current(), nullptr);
}

}  // namespace
}  // namespace Lumora
