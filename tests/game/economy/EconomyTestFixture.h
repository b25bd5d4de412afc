#pragma once

#include "core/save/SaveController.h"
#include "core/ui/RegisterCoreUiComponents.h"
#include "game/economy/CurrencyController.h"
#include "game/economy/RegisterEconomyComponents.h"
#include "game/economy/UpgradesController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Lumora::Testing {

// A fresh data folder and save per test (a first launch), the economy's records registered,
// and the process-wide currency and upgrade state reset at the end.
class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("lumora-economy-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "data");
        EngineSettings settings;
        settings.dataFolder = folder_ / "data";
        engine_ = std::make_unique<Engine>(settings);
        RegisterCoreUiComponents(registry);
        RegisterEconomyComponents(registry);
        StartSave();
    }

    void TearDown() override {
        CurrencyController::UnloadStatic();
        UpgradesController::UnloadStatic();
        SaveController::Shutdown();
        std::filesystem::remove_all(folder_);
    }

    // What a restart does to the economy: write the save, forget everything, load it again.
    void Restart() {
        SaveController::Save(true, false);
        CurrencyController::UnloadStatic();
        UpgradesController::UnloadStatic();
        SaveController::Shutdown();
        StartSave();
    }

    // A scratch folder for content files of this test.
    std::filesystem::path Folder() const { return folder_; }

    ComponentRegistry registry;
    TemplateLibrary templates{registry};

private:
    static void StartSave() {
        SaveController::SetTimeSource([] { return 0.0f; });
        SaveController::Init(0.0f, false, -1.0f);
    }

    std::filesystem::path folder_;
    std::unique_ptr<Engine> engine_;  // the services the static calls reach
};

}  // namespace Lumora::Testing
