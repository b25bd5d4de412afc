#pragma once

#include "core/tween/TweenEngine.h"
#include "core/tween/TweenSystem.h"
#include "core/ui/RegisterCoreUiComponents.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "ui/RegisterUiOverlays.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Lumora::Testing {

// A headless engine with its own tween engine, the overlay pieces registered, and a way to build
// authored layouts.
class OverlayTestFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        engine = std::make_unique<Engine>();
        RegisterCoreUiComponents(engine->GetRegistry());
        RegisterUiOverlays(engine->GetRegistry());
        engine->RegisterEngineComponents();
        GetWorld().AddSystem<TweenSystem>(&tweens);
    }
    void TearDown() override { engine.reset(); }

    World& GetWorld() { return engine->GetWorld(); }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine->StepFrame();
    }

    // An authored object tree (template JSON), from a library of its own.
    GameObject& Build(const std::string& objectJson, GameObject* parent = nullptr) {
        TemplateLibrary library(engine->GetRegistry());
        ContentResult loaded = library.LoadText("layout.json", objectJson);
        EXPECT_TRUE(loaded.Ok()) << (loaded.errors.empty() ? "" : loaded.errors.front().ToString());
        GameObject* built = loaded.loaded.empty() ? nullptr : library.Instantiate(loaded.loaded.front(), GetWorld(), parent);
        return built ? *built : GetWorld().CreateObject("<not built>");
    }

    TweenEngine tweens;
    std::unique_ptr<Engine> engine;
};

}  // namespace Lumora::Testing
