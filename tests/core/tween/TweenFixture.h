#pragma once

#include "core/tween/Tween.h"
#include "core/tween/TweenEngine.h"
#include "core/tween/TweenSystem.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace Lumora {

inline constexpr float kFrame = 1.0f / 60.0f;

// A world whose tweens run on an engine of the test's own (it is the current one while it lives).
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { world.AddSystem<TweenSystem>(&engine); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    Transform& MakeObject(const char* name = "Target") { return world.CreateObject(name).GetTransform(); }

    TweenEngine engine;  // declared first: it outlives the world's system that points at it
    World world;
};

}  // namespace Lumora
