#pragma once

#include "core/save/SaveController.h"
#include "core/ui/RegisterCoreUiComponents.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/RegisterEconomyComponents.h"
#include "game/economy/UpgradesController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/scene/World.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Lumora::Testing {

// A fresh data folder and save per test (a first launch), the economy's records registered, and
// an engine that owns the currency and upgrade state of the run: a restart is a new engine on
// the same data folder.
class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_ / "data");
        RegisterCoreUiComponents(registry);
        RegisterEconomyComponents(registry);
        Start();
    }

    void TearDown() override {
        engine_.reset();
    }

    // What a restart does to the economy: write the save, end the run, start a new one.
    void Restart() {
        SaveController::Save(true, false);
        engine_.reset();
        Start();
    }

    // The world of the current run; it goes with a restart.
    World& GetWorld() { return engine_->GetWorld(); }
    // A scratch folder for content files of this test.
    std::filesystem::path Folder() const { return folder_; }

    // Outlive a restart, as the content on disk does.
    ComponentRegistry registry;
    TemplateLibrary templates{registry};

private:
    void Start() {
        EngineSettings settings;
        settings.dataFolder = folder_ / "data";
        EngineBackends backends;
        backends.http = std::make_unique<FakeHttpClient>();
        engine_ = std::make_unique<Engine>(settings, std::move(backends));
        SaveController::SetTimeSource([] { return 0.0f; });
        SaveController::Init(0.0f, false, -1.0f);
    }

    const ScratchFolder scratch_{"economy"};
    const std::filesystem::path folder_ = scratch_.Path();
    std::unique_ptr<Engine> engine_;
};

}  // namespace Lumora::Testing
