/*
 * Checks an offer paid for with a reward video, and the text of a countdown. A click asks the ads
 * manager for a video, the scripted provider notes the call, and the test reports the result
 * itself through ExecuteRewardVideoCallback. The result takes effect only in the next
 * AdsManager::Update, so a test must call both, in that order. StartAds and InitMoney come before
 * the first click, and money is set up again after a restart.
 */
#include "EconomyTestFixture.h"

#include "../../core/ads/AdsFixture.h"

#include "game/economy/AdsRewardsHolder.h"
#include "game/economy/CurrencyReward.h"
#include "game/economy/TimerRewardsHolder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RegisterUiComponents.h"

#include <memory>
#include <string>
#include <vector>

namespace Lumora::Testing {
namespace {

// 250 coins for a watched video, granted once.
constexpr const char* kVideoOffer = R"({
  "name": "Video Offer",
  "components": [
    { "type": "CurrencyReward", "currencies": [ { "currencyType": "Money", "amount": 250 } ] },
    { "type": "AdsRewardsHolder", "rewardID": "video", "adsButton": "Watch:Button", "disableAfterPurchase": true } ],
  "children": [ { "name": "Watch", "components": [ { "type": "Button" } ] } ] })";

class StoreOffersTest : public EconomyTest {
protected:
    void SetUp() override {
        // Order matters: the base starts the engine, then Button must be registered before the
        // template that uses it is read.
        EconomyTest::SetUp();
        RegisterUiComponents(registry);
        ASSERT_TRUE(templates.LoadText("video-offer.json", kVideoOffer).Ok());
        InitMoney();
    }

    static void InitMoney() {
        CurrencyDatabase database;
        // A default currency is Money with an amount of 0, so a balance of 250 later can only come
        // from the reward.
        database.currencies.emplace_back();
        CurrencyController::Init(std::move(database));
    }

    // The ads manager with a provider that has a reward video ready; the test reports its result.
    static ScriptedAdProvider& StartAds() {
        MonetizationSettings settings;
        settings.isModuleActive = true;
        // The type chosen here must match the provider made below, or the manager would have no
        // handler for the video.
        settings.adsSettings.rewardedVideoType = AdProvider::AdMob;
        auto provider = std::make_unique<ScriptedAdProvider>(AdProvider::AdMob);
        provider->rewardedVideoLoaded = true;
        // The reference is taken before ownership moves to the manager. Moving the unique_ptr does
        // not move the object, so it stays valid as long as the manager keeps the provider.
        ScriptedAdProvider& kept = *provider;
        std::vector<std::unique_ptr<AdProviderHandler>> providers;
        providers.push_back(std::move(provider));
        Monetization::Init(settings);
        AdsManager::Init(&settings, std::move(providers));
        return kept;
    }

    GameObject& SpawnOffer() { return *templates.Instantiate("Video Offer", GetWorld()); }
    // Raises the click event directly, so no pointer input or frame is needed.
    static void Watch(GameObject& offer) { offer.FindChild("Watch")->GetComponent<Button>()->onClick.Invoke(); }
    // "video" is the rewardID in the template; the offer writes this record when it is granted.
    static bool Granted() { return SaveController::GetSaveObject<SimpleBoolSave>("CurrencyProduct_video")->Value(); }
};

TEST_F(StoreOffersTest, AVideoOfferPaysOnlyForAWatchedVideoAndThenHidesForGood) {
    ScriptedAdProvider& provider = StartAds();
    GameObject& offer = SpawnOffer();

    Watch(offer);
    EXPECT_EQ(provider.calls, std::vector<std::string>{"ShowRewardedVideo"});
    // A skipped video must leave the offer usable: nothing is paid or recorded, so the second
    // click below can still earn the reward.
    AdsManager::ExecuteRewardVideoCallback(false);  // skipped
    AdsManager::Update();
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 0);
    EXPECT_TRUE(offer.IsActiveSelf());

    Watch(offer);
    AdsManager::ExecuteRewardVideoCallback(true);
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 0);  // paid on the main-thread step
    // The step that pays also hides the offer and sets its record, so all three are checked after
    // it.
    AdsManager::Update();
    EXPECT_EQ(CurrencyController::Get(CurrencyType::Money), 250);
    EXPECT_FALSE(offer.IsActiveSelf());
    EXPECT_TRUE(Granted());

    // The ads are not started again in this run, so it is the saved record alone that hides the
    // new offer.
    Restart();
    InitMoney();
    EXPECT_FALSE(SpawnOffer().IsActiveSelf());
    // Without its record the offer is back.
    SaveController::GetSaveObject<SimpleBoolSave>("CurrencyProduct_video")->SetValue(false);
    EXPECT_TRUE(SpawnOffer().IsActiveSelf());
}

TEST_F(StoreOffersTest, TheCountdownShowsHoursMinutesAndSecondsButNoDays) {
    // A bare component is enough, as the text is worked out from the ticks passed in; no countdown
    // is started.
    TimerRewardsHolder& holder = GetWorld().CreateObject("Timer").AddComponent<TimerRewardsHolder>();
    const int64_t second = DotNetDateTime::kTicksPerSecond;
    struct Case {
        int64_t seconds;
        const char* text;
    } cases[] = {
        {3600 + 5 * 60 + 9, "1:05:09"},
        {4 * 60 + 7, "04:07"},
        {25 * 3600, "1:00:00"},  // the whole day is dropped
        {10 * 3600, "10:00:00"},
        {29 * 60 + 59, "29:59"},
        {0, "00:00"},
    };
    // Half a second is added to each value to show that fractions are cut off and not rounded:
    // 29:59.5 stays "29:59". Hours appear without padding and only when there are some, so 247 s
    // gives "04:07" and 3909 s gives "1:05:09".
    for (const Case& c : cases) EXPECT_EQ(holder.FormatTimer(c.seconds * second + second / 2), c.text) << c.seconds;
}

}  // namespace
}  // namespace Lumora::Testing
