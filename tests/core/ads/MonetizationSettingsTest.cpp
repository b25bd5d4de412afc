/*
 * Feeds monetization settings from JSON files to the startup code and checks what ends up running,
 * and what is reported when a value is bad. One test reads the shipped content; the others write
 * their own file first and then build an engine on that folder, so Write has to come before the
 * settings are read.
 */
#include "core/ads/AdsManager.h"
#include "core/ads/Monetization.h"
#include "core/ads/MonetizationInitModule.h"
#include "core/save/SaveController.h"
#include "core/startup/StartupModules.h"
#include "core/startup/StartupSettings.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace Lumora {
namespace {

namespace fs = std::filesystem;

// A content folder of its own holding only settings/Monetization.json.
class MonetizationSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(root_ / "content" / "settings");
        fs::create_directories(root_ / "data");
    }

    // The temporary stream closes at the end of the statement, so the text is written out before
    // an engine reads it.
    void Write(const std::string& json) { std::ofstream(root_ / "content" / "settings" / "Monetization.json") << json; }
    EngineSettings Settings() const {
        EngineSettings settings;
        settings.contentFolder = root_ / "content";
        settings.dataFolder = root_ / "data";
        return settings;
    }

    // Members are set up in declaration order and root_ is made from scratch_, so scratch_ has to
    // stay first.
    const Testing::ScratchFolder scratch_{"monetization"};
    const fs::path root_ = scratch_.Path();
};

TEST_F(MonetizationSettingsTest, TheShippedSettingsReadAndStartTheDummyChain) {
    // contentFolder keeps its default here, and the check below takes the relative path "content",
    // so the test depends on the working directory it is run from.
    EngineSettings settings;
    settings.dataFolder = root_ / "data";
    Engine engine(settings);
    RegisterStartupSettings(engine.GetRegistry());
    EXPECT_TRUE(CheckMonetizationContent("content", engine.GetTemplates()).empty());

    StartupModules(engine).Run();
    EXPECT_TRUE(Monetization::IsActive());
    ASSERT_NE(Monetization::Settings(), nullptr);
    EXPECT_EQ(Monetization::Settings()->privacyLink.rfind("https://", 0), 0u);
    EXPECT_TRUE(AdsManager::IsModuleInititalized(AdProvider::Dummy));
    EXPECT_NE(engine.GetWorld().FindObject(AdsManager::kExecutorObjectName), nullptr);
}

TEST_F(MonetizationSettingsTest, ABrokenFileLeavesMonetizationOffWithTheProblemNamed) {
    Write(R"({ "isModuleActive": true, "adsSettings": { "rewardedVideoType": "Sparkle" } })");
    Engine engine(Settings());
    {
        LogCapture quiet;
        SaveController::Init(0.0f, false);
    }
    LogCapture capture;
    // isModuleActive is true in the file, but the unknown provider name fails the whole read, so
    // neither Monetization nor the manager starts.
    EXPECT_FALSE(MonetizationInitModule::Run(engine));
    EXPECT_TRUE(capture.ContainsSubstring("Monetization.json: /adsSettings/rewardedVideoType"));
    EXPECT_TRUE(capture.Contains("[Monetization]: The monetization settings could not be read; advertising is off"));
    EXPECT_FALSE(Monetization::IsActive());
    EXPECT_FALSE(AdsManager::IsModuleInitialized());
}

TEST_F(MonetizationSettingsTest, TheContentCheckRefusesLinksThePageWouldNotOpen) {
    Write(R"json({ "privacyLink": "javascript:alert(1)", "termsOfUseLink": "" })json");
    Engine engine(Settings());
    RegisterStartupSettings(engine.GetRegistry());
    LogCapture capture;
    const auto errors = CheckMonetizationContent(engine.GetSettings().contentFolder, engine.GetTemplates());
    ASSERT_EQ(errors.size(), 1u);
    // The pointer names the field within the file, while the message quotes the refused value.
    EXPECT_EQ(errors[0].pointer, "/privacyLink");
    EXPECT_EQ(errors[0].message, "expected an http or https link, got \"javascript:alert(1)\"");
}

}  // namespace
}  // namespace Lumora
