/*
 * Drives the ads manager and checks which requests reach a provider, what the caller is told and
 * what gets logged. A test builds its settings, starts the manager with the dummy or a scripted
 * provider, makes requests and then lets time pass. Time has two separate sources: Frames and
 * Seconds step the engine, which runs tweens and delivers queued answers, while Advance moves only
 * the device clock that paces interstitials. A change due by the clock therefore still needs a
 * frame before it shows.
 */
#include "AdsFixture.h"

#include "core/ads/AdSave.h"
#include "core/ui/NotchSaveArea.h"
#include "platform/scene/World.h"

#include <optional>

namespace Lumora {
namespace {

class AdsManagerTest : public Testing::AdsFixture {
protected:
    // A reward video asked for now; the answers it got so far.
    std::shared_ptr<std::vector<bool>> AskForVideo(bool showErrorMessage = true) {
        auto answers = std::make_shared<std::vector<bool>>();
        AdsManager::ShowRewardBasedVideo([answers](bool result) { answers->push_back(result); }, showErrorMessage);
        return answers;
    }
};

// The dummy has no video to show, so the request fails, but its answer is queued instead of given
// in place. One frame later the list is [false], and five more frames must not add a second entry.
TEST_F(AdsManagerTest, DummyRewardVideoAnswersFalseOnTheNextFrameWithTheNetworkError) {
    Start(DummySettings());
    EXPECT_TRUE(AdsManager::IsModuleInititalized(AdProvider::Dummy));
    EXPECT_FALSE(AdsManager::IsRewardBasedVideoLoaded());

    auto answers = AskForVideo();
    EXPECT_TRUE(answers->empty());  // never inside the request
    EXPECT_EQ(messages, (std::vector<Message>{{"Network error. Please try again later", 2.5f}}));
    Frames(1);
    EXPECT_EQ(*answers, std::vector<bool>{false});
    Frames(5);
    EXPECT_EQ(*answers, std::vector<bool>{false});  // answered once

    messages.clear();
    auto quiet = AskForVideo(/*showErrorMessage=*/false);
    Frames(1);
    EXPECT_EQ(*quiet, std::vector<bool>{false});
    EXPECT_TRUE(messages.empty());
}

// Only the latest callback is kept, while each request queues an answer of its own. The second
// request therefore takes over the first one's answer: first stays empty and second gets false
// twice.
TEST_F(AdsManagerTest, TwoRequestsBeforeTheUpdateBothAnswerTheSecondCallback) {
    Start(DummySettings());
    auto first = AskForVideo();
    auto second = AskForVideo();
    Frames(1);
    EXPECT_TRUE(first->empty());
    EXPECT_EQ(*second, (std::vector<bool>{false, false}));
}

TEST_F(AdsManagerTest, WithMonetizationInactiveEveryRequestOnlyWarns) {
    MonetizationSettings settings = DummySettings();
    settings.isModuleActive = false;
    Start(settings);
    EXPECT_FALSE(AdsManager::IsModuleActive(AdProvider::Dummy));

    // The capture opens after Start, so the count of 3 below covers the video request, the
    // interstitial request and the loaded query, one warning each. Another manager call added
    // inside this stretch may change it.
    LogCapture capture;
    auto answers = AskForVideo();
    bool interstitialAnswered = false;
    AdsManager::ShowInterstitial([&](bool) { interstitialAnswered = true; });
    EXPECT_FALSE(AdsManager::IsRewardBasedVideoLoaded());
    Frames(3);
    EXPECT_TRUE(answers->empty());  // the caller hears nothing at all
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(interstitialAnswered);
    EXPECT_EQ(capture.Count("[AdsManager]: Mobile monetization is disabled!"), 3u);
}

TEST_F(AdsManagerTest, AVideoShowsAfterTheLoadingPanelAndItsResultReachesTheCaller) {
    MonetizationSettings settings = DummySettings();
    settings.adsSettings.rewardedVideoType = AdProvider::AdMob;  // served by the scripted provider
    settings.adsSettings.loadingAdDuration = 0.5f;
    settings.adsSettings.loadingMessage = "Loading ad";
    Testing::ScriptedAdProvider& provider = StartWith(settings, AdProvider::AdMob);
    provider.rewardedVideoLoaded = true;

    auto answers = AskForVideo();
    EXPECT_EQ(loadingPanel, std::vector<std::string>{"show Loading ad"});
    EXPECT_TRUE(provider.calls.empty());
    // At 60 frames a second 0.45 s is 27 frames, short of the 30 that the 0.5 s panel takes. The
    // next 6 frames make 33, so by then the panel is hidden and the provider has been called.
    Seconds(0.45f);
    EXPECT_TRUE(provider.calls.empty());
    Seconds(0.1f);
    EXPECT_EQ(provider.calls, std::vector<std::string>{"ShowRewardedVideo"});
    EXPECT_EQ(loadingPanel, (std::vector<std::string>{"show Loading ad", "hide"}));
    EXPECT_TRUE(messages.empty());

    // The network reports the reward; the caller hears it on the next frame.
    AdsManager::ExecuteRewardVideoCallback(true);
    AdsManager::ExecuteRewardVideoCallback(true);  // a second report of the same video is dropped
    EXPECT_TRUE(answers->empty());
    Frames(1);
    EXPECT_EQ(*answers, std::vector<bool>{true});
}

// A duration of zero skips both the panel and the wait, so the provider is called inside the
// request and no frame is stepped here.
TEST_F(AdsManagerTest, WithoutALoadingDurationTheProviderIsAskedAtOnce) {
    MonetizationSettings settings = DummySettings();
    settings.adsSettings.rewardedVideoType = AdProvider::AdMob;
    settings.adsSettings.loadingAdDuration = 0.0f;
    Testing::ScriptedAdProvider& provider = StartWith(settings, AdProvider::AdMob);
    provider.rewardedVideoLoaded = true;
    AskForVideo();
    EXPECT_EQ(provider.calls, std::vector<std::string>{"ShowRewardedVideo"});
    EXPECT_TRUE(loadingPanel.empty());
}

// The first automatic interstitial waits interstitialFirstStartDelay on the very first launch
// and interstitialStartDelay on every later one, on the device clock; each attempt, shown or
// not, waits interstitialShowingDelay before the next.
TEST_F(AdsManagerTest, InterstitialsArePacedByTheDelaysOnTheClock) {
    MonetizationSettings settings = DummySettings();
    settings.adsSettings.interstitialFirstStartDelay = 40.0f;
    settings.adsSettings.interstitialStartDelay = 10.0f;
    settings.adsSettings.interstitialShowingDelay = 30.0f;
    settings.adsSettings.autoShowInterstitial = true;
    auto attempts = [](Testing::ScriptedAdProvider& provider) {
        return std::count(provider.calls.begin(), provider.calls.end(), "ShowInterstitial");
    };

    Testing::ScriptedAdProvider* provider = &StartWith(settings, AdProvider::Dummy);
    provider->interstitialLoaded = true;
    EXPECT_EQ(GetEngine().GetStoredSettings().GetInt(AdsManager::FIRST_LAUNCH_PREFS), 1);
    // Clock trace: at 39.9 nothing is due, at 40.1 the first attempt runs and the next is due at
    // 70.1. So 70.0 shows nothing new and 70.2 gives the second attempt.
    Advance(39.9);
    Frames(2);
    EXPECT_EQ(attempts(*provider), 0);
    Advance(0.2);
    Frames(2);
    EXPECT_EQ(attempts(*provider), 1);
    Advance(29.9);
    Frames(2);
    EXPECT_EQ(attempts(*provider), 1);
    Advance(0.2);
    Frames(2);
    EXPECT_EQ(attempts(*provider), 2);

    // A shown ad (a video too) restarts the gap from the moment it closes.
    Advance(25.0);
    // Without this call the next attempt would be due at 100.2. The ad closes at 95.2, which moves
    // it to 125.2, so at 120.2 the count is still 2.
    AdsManager::OnProviderAdClosed(AdProvider::Dummy, AdType::RewardedVideo);
    Advance(25.0);
    Frames(2);
    EXPECT_EQ(attempts(*provider), 2);

    // The new engine brings a new manual clock, so the times below count from its start, and the
    // new provider begins with an empty call list.
    Relaunch();
    provider = &StartWith(settings, AdProvider::Dummy);
    provider->interstitialLoaded = true;
    Advance(9.9);
    Frames(2);
    EXPECT_EQ(attempts(*provider), 0);
    Advance(0.2);
    Frames(2);
    EXPECT_EQ(attempts(*provider), 1);
}

TEST_F(AdsManagerTest, AFailingAutomaticInterstitialStillPushesTheNextAttemptBack) {
    MonetizationSettings settings = DummySettings();
    settings.adsSettings.interstitialFirstStartDelay = 5.0f;
    settings.adsSettings.interstitialShowingDelay = 30.0f;
    settings.adsSettings.autoShowInterstitial = true;
    Start(settings);  // the dummy never has one
    Advance(6.0);
    Frames(1);
    // Despite its name, the value is the earliest time for the next attempt. The attempt at 6
    // fails and sets 6 + 30 = 36; the one at 37 fails and sets 67. If a failure did not move it,
    // the next frame could try again.
    EXPECT_DOUBLE_EQ(AdsManager::LastInterstitialTime(), 36.0);
    Advance(31.0);
    Frames(1);
    EXPECT_DOUBLE_EQ(AdsManager::LastInterstitialTime(), 67.0);
}

TEST_F(AdsManagerTest, InterstitialsAnswerFalseWhenTheyMayNotShow) {
    MonetizationSettings settings = DummySettings();
    settings.adsSettings.interstitialFirstStartDelay = 0.0f;
    Testing::ScriptedAdProvider& provider = StartWith(settings, AdProvider::Dummy);
    provider.interstitialLoaded = true;
    Advance(1.0);
    std::vector<bool> answers;
    auto ask = [&](bool ignoreConditions) {
        AdsManager::ShowInterstitial([&answers](bool result) { answers.push_back(result); }, ignoreConditions);
        Frames(1);
    };

    const int condition = AdsManager::AddInterstitialCondition([] { return false; });
    ask(false);  // an extra condition says no
    EXPECT_EQ(answers, std::vector<bool>{false});
    ask(true);   // ... unless conditions are ignored: shown, answered by the network later
    // The scripted provider records the show and drops its callback, so answers keeps its single
    // entry; that is why the next refusal makes two, not three.
    EXPECT_EQ(provider.calls.back(), "ShowInterstitial");
    AdsManager::RemoveInterstitialCondition(condition);

    // The condition is removed before this, so the delay alone causes the next refusal.
    AdsManager::SetInterstitialDelayTime(10.0);
    ask(false);  // too soon
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));

    // The save flag beats ignoreConditions, and it also makes IsInterstitialLoaded answer false
    // although the provider still has one loaded.
    SaveController::GetSaveObject<AdSave>(AdSave::SAVE_NAME)->SetForcedAdEnabled(false);
    ask(true);  // forced ads off: no interstitial whatever the conditions
    EXPECT_EQ(answers, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(AdsManager::IsInterstitialLoaded());
}

// With plain dummy settings the provider is up as soon as Start returns. Turning on these steps
// sends its start through a queue, so it takes one frame more. The capture opens before Start
// because the skip line is written during it.
TEST_F(AdsManagerTest, ConsentAndTrackingStepsAreSkippedBeforeTheProvidersStart) {
    MonetizationSettings settings = DummySettings();
    settings.verboseLogging = true;
    settings.adsSettings.isUMPEnabled = true;
    settings.adsSettings.isIDFAEnabled = true;
    LogCapture capture;
    Start(settings);
    EXPECT_TRUE(capture.Contains("[AdsManager]: AdMob package can't be found. UMP task is skipped."));
    EXPECT_FALSE(AdsManager::IsModuleInititalized(AdProvider::Dummy));  // started from the queue
    Frames(1);
    EXPECT_TRUE(AdsManager::IsModuleInititalized(AdProvider::Dummy));
    EXPECT_TRUE(capture.Contains("[AdsManager]: Dummy is trying to initialize!"));
    EXPECT_TRUE(capture.Contains("[AdsManager]: Dummy initialized successfully."));
}

// The first load waits for the provider of each ad type in use. Interstitials still point to the
// dummy while only the AdMob provider was passed in, so even 5 s bring no request.
TEST_F(AdsManagerTest, FirstAdsLoadASecondAfterTheProvidersAreUp) {
    MonetizationSettings settings = DummySettings();
    settings.adsSettings.bannerType = AdProvider::Disable;
    settings.adsSettings.rewardedVideoType = AdProvider::AdMob;
    Testing::ScriptedAdProvider& provider = StartWith(settings, AdProvider::AdMob);
    EXPECT_FALSE(AdsManager::IsFirstAdLoaded());  // the interstitial's dummy is not among the providers
    Seconds(5.0f);
    EXPECT_FALSE(AdsManager::IsFirstAdLoaded());
    EXPECT_TRUE(provider.calls.empty());

    Relaunch();
    settings.adsSettings.interstitialType = AdProvider::Disable;
    Testing::ScriptedAdProvider& second = StartWith(settings, AdProvider::AdMob);
    // The wait is 60 frames: 57 have run at the first check and 63 at the second. With banner and
    // interstitial disabled, the rewarded video is the only request made.
    Seconds(0.95f);
    EXPECT_FALSE(AdsManager::IsFirstAdLoaded());
    Seconds(0.1f);
    EXPECT_TRUE(AdsManager::IsFirstAdLoaded());
    EXPECT_EQ(second.calls, std::vector<std::string>{"RequestRewardedVideo"});
}

TEST_F(AdsManagerTest, AFailedLoadIsRetriedAfterGrowingDelaysAndThenGivenUp) {
    MonetizationSettings settings = DummySettings();
    settings.verboseLogging = true;
    settings.adsSettings.rewardedVideoType = AdProvider::AdMob;
    Testing::ScriptedAdProvider& provider = StartWith(settings, AdProvider::AdMob);
    LogCapture capture;
    provider.FailRewardedLoad();
    auto retries = [&] { return std::count(provider.calls.begin(), provider.calls.end(), "Retry"); };
    // The seconds add up to 3.9, 4.1, 12.1, 28.1, 60.1 and 160.1, which fits waits of 4, 8, 16 and
    // 32 s (due at 4, 12, 28 and 60) with 0.1 s to spare. Each retry fails again at once, and
    // nothing follows the fourth even after 100 s more.
    const std::pair<float, long> checks[] = {{3.9f, 0}, {0.2f, 1}, {8.0f, 2}, {16.0f, 3}, {32.0f, 4}, {100.0f, 4}};
    for (const auto& [seconds, expected] : checks) {
        Seconds(seconds);
        EXPECT_EQ(retries(), expected) << "after " << seconds << " more seconds";
    }
    EXPECT_EQ(capture.Count("[AdsManager]: RewardedVideo failed to load with error: no fill"), 5u);
    EXPECT_TRUE(capture.Contains("[AdsManager]: RewardedVideo failed after 5 retries."));
}

TEST_F(AdsManagerTest, VerboseLinesAreWrittenOnlyWithTheirSwitch) {
    // Each of these lines must appear when the switch is on and be absent when it is off; the two
    // checks after the inner loop are for lines written either way.
    const char* verbose[] = {
        "[AdsManager]: Dummy Ads is trying to initialize!",
        "[AdsManager]: Dummy Ads initialization complete",
        "[AdsManager]: Dummy is initialized!",
        "[AdsManager]: Dummy initialized successfully.",
        "[AdsManager]: Reward received: False",
        "[AdsManager]: Banner type (AdMob) is selected, but isn't active!",
    };
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "verbose" : "quiet");
        Relaunch();
        MonetizationSettings settings = DummySettings();
        settings.verboseLogging = on;
        settings.adsSettings.bannerType = AdProvider::AdMob;  // no such provider here: first ads never load
        LogCapture capture;
        Start(settings);
        Seconds(1.5f);
        AskForVideo();
        Frames(1);
        for (const char* line : verbose) EXPECT_EQ(capture.Contains(line), on) << line;
        EXPECT_TRUE(capture.Contains("[AdsManager]: Dummy is trying to initialize!"));
        EXPECT_TRUE(capture.Contains("[AdsManager]: Loading first ads.."));
        AdsManager::UnloadStatic();
    }
}

TEST_F(AdsManagerTest, ASecondInitIsRefusedAndMissingSettingsLeaveNoProviders) {
    Start(DummySettings());
    {
        LogCapture capture;
        Start(DummySettings());
        EXPECT_TRUE(capture.Contains("[AdsManager]: Module already exists!"));
    }
    AdsManager::UnloadStatic();
    EXPECT_FALSE(AdsManager::IsModuleInitialized());
    Frames(1);  // the executor object goes with the reset
    EXPECT_EQ(GetEngine().GetWorld().FindObject(AdsManager::kExecutorObjectName), nullptr);

    LogCapture capture;
    // Init without settings still counts as initialized, which is a different thing from active:
    // no provider exists, so IsModuleActive is false for the dummy.
    AdsManager::Init(nullptr);
    EXPECT_TRUE(capture.Contains("[AdsManager]: Settings don't exist!"));
    EXPECT_TRUE(AdsManager::IsModuleInitialized());
    EXPECT_FALSE(AdsManager::IsModuleActive(AdProvider::Dummy));
}

// Both conditions must hold for the offset: a banner type other than Disable and forced ads in the
// save. The second and third cases drop one each and expect 0.
TEST_F(AdsManagerTest, TheSafeAreaKeepsRoomForABannerOnlyWhileOneMayShow) {
    struct Case {
        AdProvider banner;
        bool forcedAds;
        float offset;
    } cases[] = {
        {AdProvider::Dummy, true, NotchSaveArea::kBannerHeight},
        {AdProvider::Disable, true, 0.0f},
        {AdProvider::Dummy, false, 0.0f},  // a player without forced ads
    };
    for (const Case& c : cases) {
        Relaunch();
        // Set in every case and before the start, because Relaunch keeps the data folder and a
        // flag left by another case must not decide this one.
        SaveController::GetSaveObject<AdSave>(AdSave::SAVE_NAME)->SetForcedAdEnabled(c.forcedAds);
        MonetizationSettings settings = DummySettings();
        settings.adsSettings.bannerType = c.banner;
        Start(settings);
        EXPECT_EQ(NotchSaveArea::GetBottomOffset(), c.offset);
    }
}

}  // namespace
}  // namespace Lumora
