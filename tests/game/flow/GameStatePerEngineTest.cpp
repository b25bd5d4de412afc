#include "game/flow/GameController.h"
#include "game/movement/MovementManager.h"
#include "game/records/GameplayState.h"
#include "game/squad/IDropSpawner.h"
#include "game/track/Drop.h"
#include "game/track/ObstacleBehavior.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Lumora {
namespace {

// A piece of the game's state, as its static calls show it.
struct Probe {
    const char* name;
    std::function<void()> set;
    std::function<bool()> isSet;
};

// The game's static calls reach the current engine's state: what one engine sets, another never
// sees, and it lives exactly as long as its engine.
TEST(GameStatePerEngineTest, WhatOneEngineSetsIsItsOwnAndGoesWithIt) {
    const Probe probes[] = {
        {"movement override", [] { MovementManager::OverrideGameplayActive(true); },
         [] { return MovementManager::IsGameplayActive(); }},
        {"level-changed listeners", [] { GameController::OnLevelChangedEvent().AddListener([] {}); },
         [] { return GameController::OnLevelChangedEvent().HasListeners(); }},
        {"obstacle listeners", [] { ObstacleBehavior::OnObstacleDestroyed().AddListener([](IObstacle&) {}); },
         [] { return ObstacleBehavior::OnObstacleDestroyed().HasListeners(); }},
        {"drop system", [] { Drop::Initialise(DropableItemSettings{}); }, [] { return Drop::IsInitialised(); }},
        {"enemies' drop spawner", [] { Drop::Initialise(DropableItemSettings{}); },
         [] { return IDropSpawner::Current() != nullptr; }},
        {"gameplay flag", [] { GameplayState::SetActive(true); }, [] { return GameplayState::IsActive(); }},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.name);
        Engine first;
        auto second = std::make_unique<Engine>();  // the newest: the current one
        probe.set();
        EXPECT_TRUE(probe.isSet());
        {
            Engine::CurrentScope scope(first);
            EXPECT_FALSE(probe.isSet());
        }
        second.reset();
        EXPECT_FALSE(probe.isSet()) << "the first engine is current again";
        probe.set();
        Engine third;
        EXPECT_FALSE(probe.isSet()) << "a new engine starts clean";
        Engine::CurrentScope scope(first);
        EXPECT_TRUE(probe.isSet());
    }
}

}  // namespace
}  // namespace Lumora
