#pragma once

#include "core/ads/AdProviderHandler.h"
#include "core/ads/AdsManager.h"
#include "core/ads/Monetization.h"
#include "core/save/SaveController.h"
#include "core/tween/TweenSystem.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/time/Clock.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {

// A provider the test drives: what it has loaded is set by the test, and every call is recorded.
class ScriptedAdProvider final : public AdProviderHandler {
public:
    explicit ScriptedAdProvider(AdProvider type, bool initializes = true)
        : AdProviderHandler(type), initializes_(initializes) {}

    void InitProviderAsync(InitCallback done) override { done(initializes_); }
    void ShowBanner() override { calls.push_back("ShowBanner"); }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void DestroyBanner() override { calls.push_back("DestroyBanner"); }
    void RequestInterstitial() override { calls.push_back("RequestInterstitial"); }
    void ShowInterstitial(AdvertisementCallback) override { calls.push_back("ShowInterstitial"); }
    bool IsInterstitialLoaded() const override { return interstitialLoaded; }
    void RequestRewardedVideo() override { calls.push_back("RequestRewardedVideo"); }
    void ShowRewardedVideo(AdvertisementCallback) override { calls.push_back("ShowRewardedVideo"); }
    bool IsRewardedVideoLoaded() const override { return rewardedVideoLoaded; }

    // A load that fails, retried as providers retry.
    void FailRewardedLoad() {
        HandleAdLoadFailure(AdType::RewardedVideo, "no fill", rewardedRetryAttempt_, [this] {
            calls.push_back("Retry");
            FailRewardedLoad();
        });
    }

    bool interstitialLoaded = false;
    bool rewardedVideoLoaded = false;
    std::vector<std::string> calls;

private:
    bool initializes_;
};

// The ads manager alone on a headless engine with a manual clock: the save loaded, the tween
// engine ticking, the system message recorded. Each test starts from a first launch; Relaunch
// keeps the data folder, as the next start of the game.
class AdsFixture : public ::testing::Test {
protected:
    struct Message {
        std::string text;
        float duration;
        bool operator==(const Message&) const = default;
    };

    void SetUp() override {
        NewEngine();
    }
    void TearDown() override {
        engine_.reset();
    }

    void Relaunch() { NewEngine(); }

    // Monetisation on, the dummy provider on every ad type, nothing verbose.
    static MonetizationSettings DummySettings() {
        MonetizationSettings settings;
        settings.isModuleActive = true;
        settings.adsSettings.bannerType = AdProvider::Dummy;
        settings.adsSettings.interstitialType = AdProvider::Dummy;
        settings.adsSettings.rewardedVideoType = AdProvider::Dummy;
        return settings;
    }

    void Start(const MonetizationSettings& settings) {
        Monetization::Init(settings);
        AdsManager::Init(&settings);
    }
    // The manager with one scripted provider (kept by the manager; the pointer stays valid).
    ScriptedAdProvider& StartWith(const MonetizationSettings& settings, AdProvider type, bool initializes = true) {
        auto provider = std::make_unique<ScriptedAdProvider>(type, initializes);
        ScriptedAdProvider& kept = *provider;
        std::vector<std::unique_ptr<AdProviderHandler>> providers;
        providers.push_back(std::move(provider));
        Monetization::Init(settings);
        AdsManager::Init(&settings, std::move(providers));
        return kept;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine_->StepFrame();
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // Real time passes on the device clock (the headless frames do not move it).
    void Advance(double seconds) { clock_->Advance(std::chrono::duration<double>(seconds)); }

    Engine& GetEngine() { return *engine_; }

    std::vector<Message> messages;
    std::vector<std::string> loadingPanel;  // "show <message>" and "hide", in order

private:
    void NewEngine() {
        engine_.reset();
        EngineSettings settings;
        settings.dataFolder = folder_;
        EngineBackends backends;
        auto clock = std::make_unique<ManualClock>();
        clock_ = clock.get();
        backends.clock = std::move(clock);
        engine_ = std::make_unique<Engine>(settings, std::move(backends));
        engine_->GetWorld().AddSystem<TweenSystem>();
        {
            LogCapture quiet;  // a first load says there is no file yet
            SaveController::Init(0.0f, false);
        }
        AdSystemMessages hooks;
        hooks.showMessage = [this](const std::string& text, float duration) { messages.push_back({text, duration}); };
        hooks.showLoadingPanel = [this](const std::string& text) { loadingPanel.push_back("show " + text); };
        hooks.hideLoadingPanel = [this] { loadingPanel.push_back("hide"); };
        AdsManager::SetSystemMessages(hooks);
        messages.clear();
        loadingPanel.clear();
    }

    const Testing::ScratchFolder scratch_{"ads"};
    const std::filesystem::path folder_ = scratch_.Path();
    ManualClock* clock_ = nullptr;  // owned by the engine
    std::unique_ptr<Engine> engine_;
};

}  // namespace Lumora::Testing
