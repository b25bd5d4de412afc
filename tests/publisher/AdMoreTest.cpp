#include "PublisherSceneFixture.h"

#include "platform/log/Log.h"
#include "platform/storage/StoredSettings.h"
#include "platform/time/Random.h"
#include "platform/ui/Text.h"
#include "publisher/AdMore.h"

#include <chrono>
#include <climits>
#include <string>
#include <vector>

namespace Lumora {
namespace {

using namespace std::chrono_literals;

constexpr const char* kHome = "AdMore/主页";
constexpr const char* kSignIn = "AdMore/签到";
constexpr const char* kSingleClaim = "AdMore/签到/领取/单倍领取";
constexpr const char* kDoubleClaim = "AdMore/签到/领取/双倍领取";
constexpr const char* kSignInClaimPanel = "AdMore/签到/领取";
constexpr const char* kSignInSuccess = "AdMore/签到/签到成功";
constexpr const char* kRaffle = "AdMore/抽奖";
constexpr const char* kRaffleSpin = "AdMore/抽奖/主抽奖/领取";
constexpr const char* kRaffleClose = "AdMore/抽奖/主抽奖/关闭";
constexpr const char* kRaffleClaimPanel = "AdMore/抽奖/领取";
constexpr const char* kStamina = "AdMore/体力";

const int kRewards[] = {100, 200, 300, 400, 500, 600, 1000};

std::string DayPath(int day) { return std::string(kSignIn) + "/主签到/Day " + std::to_string(day); }

uint64_t SeedDrawing(int wanted, int min, int maxExclusive) {
    for (uint64_t seed = 1;; ++seed) {
        Random probe(seed);
        if (probe.Range(min, maxExclusive) == wanted) return seed;
    }
}

// Ten in the morning on day `day` of March 2024, in the device's zone.
CivilTime March(int day, int hour = 10, int minute = 0) { return CivilTime{2024, 3, day, hour, minute, 0}; }

class AdMoreTest : public Testing::PublisherSceneFixture {
protected:
    // The menu's sign-in button: the panel starts on its first use in a launch.
    void OpenPanel() {
        ASSERT_TRUE(Click(kSignInButton));
        ASSERT_TRUE(Shown(kHome));
    }
    AdMore& Panel() { return *FindAny("AdMore")->GetComponent<AdMore>(); }
    std::string Label(const std::string& path) { return FindAny(path)->GetComponent<Text>()->GetText(); }
    bool Glowing(int day) { return Shown(DayPath(day) + "/guang"); }
    bool Claimed(int day) { return Shown(DayPath(day) + "/ylq"); }
    // Opens today's claim panel from its glowing day.
    void OpenClaim(int day) {
        ASSERT_TRUE(Click(DayPath(day) + "/guang"));
        ASSERT_TRUE(Shown(kSignInClaimPanel));
    }
    void SetStoredInt(const char* key, int value) { engine->GetStoredSettings().SetInt(key, value); }
    std::string StoredString(const char* key) { return engine->GetStoredSettings().GetString(key, ""); }
};

TEST_F(AdMoreTest, TheFirstOpenOfALaunchShowsTheSignInWithDayOneGlowing) {
    Launch(March(4));
    EXPECT_FALSE(Shown("AdMore"));  // nothing covers the menu at launch
    OpenPanel();
    EXPECT_TRUE(Shown(kSignIn));
    EXPECT_TRUE(Glowing(1));
    for (int day = 2; day <= 7; ++day) EXPECT_FALSE(Glowing(day));
    for (int day = 1; day <= 7; ++day) EXPECT_EQ(Label(DayPath(day) + "/Amount"), "X " + std::to_string(kRewards[day - 1]));
    // A new player's stamina.
    EXPECT_EQ(StoredInt("TiLi"), 10);
    EXPECT_EQ(StoredInt("TiLiFirst"), 1);
    EXPECT_EQ(Label("AdMore/主页/体力/Value"), "10");
    // Later opens in the same launch land on the home panel.
    ASSERT_TRUE(Click("AdMore/签到/Card/Close"));
    ASSERT_TRUE(Click("AdMore/主页/关闭"));
    EXPECT_FALSE(Shown(kHome));
    EXPECT_TRUE(CanClickObject(GetWorld(), "Game UI/Main Menu/Play Button"));
    OpenPanel();
    EXPECT_FALSE(Shown(kSignIn));
    ASSERT_TRUE(Click("AdMore/主页/签到按钮"));
    EXPECT_TRUE(Shown(kSignIn));
}

// Seven days in a row, one launch a day: each pays its reward into the money, the seventh the
// most, and the eighth day starts the cycle over. The calendar survives every restart.
TEST_F(AdMoreTest, SevenConsecutiveDaysPayTheirRewardsAndTheCycleStartsOver) {
    int32_t expected = -1;
    for (int claim = 0; claim < 8; ++claim) {
        const int day = claim % 7 + 1;
        SCOPED_TRACE("March " + std::to_string(4 + claim) + ", day " + std::to_string(day));
        Launch(March(4 + claim));
        if (expected < 0) expected = Money();
        EXPECT_EQ(Money(), expected);  // kept by the save across the restart
        OpenPanel();
        ASSERT_TRUE(Glowing(day));
        for (int earlier = 1; earlier < day; ++earlier) EXPECT_TRUE(Claimed(earlier));
        OpenClaim(day);
        ASSERT_TRUE(Click(kSingleClaim));
        expected += kRewards[day - 1];
        EXPECT_EQ(Money(), expected);
        EXPECT_TRUE(Shown(kSignInSuccess));
        EXPECT_FALSE(Shown(kSignInClaimPanel));
        EXPECT_FALSE(Glowing(day));
        EXPECT_TRUE(Claimed(day));
        EXPECT_EQ(StoredInt("WEEK"), day);
        EXPECT_EQ(StoredInt("DAY"), 4 + claim);
    }
}

TEST_F(AdMoreTest, ADayPaysOnceWhateverIsPressedOrReported) {
    Launch(March(10));
    const int32_t start = Money();
    OpenPanel();
    OpenClaim(1);
    // A video the player skipped grants nothing; the panel stays for another choice.
    ASSERT_TRUE(Click(kDoubleClaim));
    EXPECT_EQ(host->Count("ShowAD_JL"), 1u);
    Frames(5);
    EXPECT_EQ(Money(), start);
    EXPECT_TRUE(Shown(kSignInClaimPanel));
    // Watched at last: double, once, however often the host reports it.
    HostReportsVideo();
    EXPECT_EQ(Money(), start + 2 * kRewards[0]);
    HostReportsVideo();
    EXPECT_EQ(Money(), start + 2 * kRewards[0]);
    EXPECT_EQ(StoredInt("WEEK"), 1);

    // Later the same day, after a restart: nothing glows, nothing pays.
    Launch(March(10, 22, 30));
    OpenPanel();
    for (int day = 1; day <= 7; ++day) EXPECT_FALSE(Glowing(day));
    EXPECT_TRUE(Claimed(1));
    Panel().ClaimSignIn(false);
    EXPECT_EQ(Money(), start + 2 * kRewards[0]);
    EXPECT_EQ(StoredInt("WEEK"), 1);

    // The next day the second claim doubles through a watched video.
    Launch(March(11));
    HostRewardsVideos();
    OpenPanel();
    OpenClaim(2);
    ASSERT_TRUE(Click(kDoubleClaim));
    Frames(1);
    EXPECT_EQ(Money(), start + 2 * kRewards[0] + 2 * kRewards[1]);
}

// Only the day of the month is kept, as the calendar always did: a claim on the 5th finds the
// 5th of the next month already claimed. A clock set back to an earlier day offers nothing.
TEST_F(AdMoreTest, TheCalendarComparesDaysOfTheMonthAndIgnoresAClockSetBack) {
    Launch(March(5));
    OpenPanel();
    OpenClaim(1);
    ASSERT_TRUE(Click(kSingleClaim));

    Launch(CivilTime{2024, 4, 5, 10, 0, 0});
    OpenPanel();
    EXPECT_FALSE(Glowing(2));

    {
        LogCapture capture;
        Launch(March(4));
        OpenPanel();
        EXPECT_FALSE(Glowing(2));
        EXPECT_TRUE(capture.ContainsSubstring("the device's date is before the last sign-in"));
        const int32_t before = Money();
        Panel().ClaimSignIn(false);
        EXPECT_EQ(Money(), before);
    }
    Launch(CivilTime{2024, 4, 6, 10, 0, 0});
    OpenPanel();
    EXPECT_TRUE(Glowing(2));
}

// The raffle's draw p picks a weighted sector; its payout goes to the stored "Coin" and never to
// the game's money, once per claim, doubled by the double claim.
TEST_F(AdMoreTest, TheRaffleStopsOnItsSectorAndPaysIntoTheStoredCoins) {
    struct Case {
        int p;
        int sector;
        int target;
        int payout;
        const char* claim;
        int multiplier;
    } cases[] = {
        {55, 7, 315, 15, "单倍领取", 1},
        {100, 1, 45, 40, "双倍领取", 2},
        {0, 3, 135, 5, "单倍领取", 1},
    };
    Launch(March(4));
    OpenPanel();
    ASSERT_TRUE(Click("AdMore/签到/Card/Close"));
    ASSERT_TRUE(Click("AdMore/主页/抽奖按钮"));
    ASSERT_TRUE(Shown(kRaffle));
    const int32_t money = Money();
    int coins = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("p " + std::to_string(c.p));
        GetWorld().GetRandom().Seed(SeedDrawing(c.p, 0, 101));
        ASSERT_TRUE(Click(kRaffleSpin));
        AdMore& panel = Panel();
        EXPECT_EQ(panel.GetRaffleSector(), c.sector);
        EXPECT_EQ(panel.GetRaffleTarget(), c.target);
        EXPECT_EQ(Label("AdMore/抽奖/领取/Text金币"), std::to_string(c.payout) + "金币");
        // Eight seconds at least, then it rests within half a sector of its aim.
        Seconds(7.9f);
        EXPECT_TRUE(panel.IsRaffleMoving());
        ASSERT_TRUE(FramesUntil([&] { return !panel.IsRaffleMoving(); }, 20.0f));
        const float angle = FindAny("AdMore/抽奖/主抽奖/wheelVideo")->GetTransform().GetLocalEulerAngles().z;
        EXPECT_LE(std::fabs(angle - static_cast<float>(c.target)), AdMore::kRaffleStopWindowDegrees);
        // Two seconds later the claim panel.
        Seconds(1.9f);
        EXPECT_FALSE(Shown(kRaffleClaimPanel));
        Seconds(0.2f);
        ASSERT_TRUE(Shown(kRaffleClaimPanel));
        ASSERT_TRUE(Click(std::string(kRaffleClaimPanel) + "/" + c.claim));
        coins += c.payout * c.multiplier;
        EXPECT_EQ(StoredInt("Coin"), coins);
        EXPECT_EQ(Money(), money);
        EXPECT_EQ(Label("AdMore/主页/金币/Value"), std::to_string(coins));
        EXPECT_TRUE(Shown("AdMore/抽奖/领取成功"));
        ASSERT_TRUE(Click("AdMore/抽奖/领取成功/Close"));
    }
}

TEST_F(AdMoreTest, ClosingTheRaffleLetsASpinStartWhileTheWheelStillTurns) {
    Launch(March(4));
    OpenPanel();
    ASSERT_TRUE(Click("AdMore/签到/Card/Close"));
    ASSERT_TRUE(Click("AdMore/主页/抽奖按钮"));
    ASSERT_TRUE(Click(kRaffleSpin));
    AdMore& panel = Panel();
    const int sector = panel.GetRaffleSector();
    Seconds(1.0f);
    // A second spin while it runs is ignored.
    ASSERT_TRUE(Click(kRaffleSpin));
    EXPECT_EQ(panel.GetRaffleSector(), sector);
    // Closing clears the running flag but the turn goes on.
    ASSERT_TRUE(Click(kRaffleClose));
    EXPECT_FALSE(Shown(kRaffle));
    EXPECT_FALSE(panel.IsRaffleMoving());
    const float angle = FindAny("AdMore/抽奖/主抽奖/wheelVideo")->GetTransform().GetLocalEulerAngles().z;
    Frames(5);
    EXPECT_NE(FindAny("AdMore/抽奖/主抽奖/wheelVideo")->GetTransform().GetLocalEulerAngles().z, angle);
    // Reopened, a new spin starts.
    ASSERT_TRUE(Click("AdMore/主页/抽奖按钮"));
    GetWorld().GetRandom().Seed(SeedDrawing(55, 0, 101));
    ASSERT_TRUE(Click(kRaffleSpin));
    EXPECT_EQ(panel.GetRaffleSector(), 7);
    EXPECT_TRUE(panel.IsRaffleMoving());
}

// One point every two minutes of the device's clock, counted also while the game was closed,
// never past ten by refilling.
TEST_F(AdMoreTest, StaminaRefillsByTheElapsedTimeAcrossRestartsAndStopsAtTen) {
    Launch(March(4));
    OpenPanel();
    AdMore* panel = &Panel();
    ASSERT_EQ(StoredInt("TiLi"), 10);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(panel->judgeHaveTiLi());
    EXPECT_EQ(StoredInt("TiLi"), 7);
    // While full the stored time stayed at its start: the next refill fills up at once.
    Launch(March(4, 10, 1));
    OpenPanel();
    EXPECT_EQ(StoredInt("TiLi"), 10);
    panel = &Panel();
    EXPECT_TRUE(panel->judgeHaveTiLi());
    EXPECT_TRUE(panel->judgeHaveTiLi());
    EXPECT_EQ(StoredInt("TiLi"), 8);

    // Five minutes later: two points.
    Launch(March(4, 10, 6));
    OpenPanel();
    EXPECT_EQ(StoredInt("TiLi"), 10);
    EXPECT_EQ(Label("AdMore/主页/体力/Value"), "10");
    panel = &Panel();
    for (int i = 0; i < 5; ++i) panel->judgeHaveTiLi();
    EXPECT_EQ(StoredInt("TiLi"), 5);

    // While the game runs: a point every two minutes of the clock, checked every two minutes.
    clock->Advance(2min);
    Seconds(120.0f);
    EXPECT_EQ(StoredInt("TiLi"), 6);
    // Closed for an hour: full, and no further.
    Launch(March(4, 11, 10));
    OpenPanel();
    EXPECT_EQ(StoredInt("TiLi"), 10);
    panel = &Panel();
    clock->Advance(30min);
    panel->addTiLi();
    EXPECT_EQ(StoredInt("TiLi"), 10);
}

TEST_F(AdMoreTest, StaminaCanBeToppedUpOrBoughtAndIsSpentUntilNoneIsLeft) {
    Launch(March(4));
    OpenPanel();
    ASSERT_TRUE(Click("AdMore/签到/Card/Close"));
    AdMore& panel = Panel();
    // Out of stamina: the stamina panel opens.
    SetStoredInt("TiLi", 1);
    EXPECT_TRUE(panel.judgeHaveTiLi());
    EXPECT_FALSE(Shown(kStamina));
    EXPECT_FALSE(panel.judgeHaveTiLi());
    EXPECT_TRUE(Shown(kStamina));
    EXPECT_EQ(StoredInt("TiLi"), 0);

    // No coins: nothing is bought and the not-enough popup offers coins.
    ASSERT_TRUE(Click("AdMore/体力/Card/金币体力"));
    EXPECT_TRUE(Shown("AdMore/金币不足"));
    EXPECT_EQ(StoredInt("TiLi"), 0);
    ASSERT_TRUE(Click("AdMore/金币不足/金币激励"));
    EXPECT_EQ(StoredInt("Coin"), AdMore::kCoinButtonCoins);
    ASSERT_TRUE(Click("AdMore/金币不足/Close"));
    ASSERT_TRUE(Click("AdMore/体力/Card/金币体力"));
    EXPECT_EQ(StoredInt("Coin"), 0);
    EXPECT_EQ(StoredInt("TiLi"), 1);
    EXPECT_TRUE(Shown("AdMore/体力/获得体力"));
    ASSERT_TRUE(Click("AdMore/体力/获得体力/Close"));

    // The free top-ups, past ten.
    ASSERT_TRUE(Click("AdMore/体力/Card/视频体力"));
    EXPECT_EQ(StoredInt("TiLi"), 6);
    // Home: back to the menu's panels.
    ASSERT_TRUE(Click("AdMore/体力/Card/Header/Home"));
    EXPECT_FALSE(Shown(kStamina));
    EXPECT_FALSE(Shown(kHome));
    OpenPanel();
    ASSERT_TRUE(Click("AdMore/主页/体力/体力激励"));
    ASSERT_TRUE(Click("AdMore/主页/体力/体力激励"));
    EXPECT_EQ(StoredInt("TiLi"), 16);
    EXPECT_EQ(Label("AdMore/主页/体力/Value"), "16");
}

// Stored counters stop at the ends of their range instead of wrapping, and a broken or future
// refill time is reported and recovered from.
TEST_F(AdMoreTest, CountersNeverWrapAndABrokenRefillTimeIsRecovered) {
    Launch(March(4));
    OpenPanel();
    ASSERT_TRUE(Click("AdMore/签到/Card/Close"));
    AdMore& panel = Panel();
    SetStoredInt("Coin", INT_MAX - 5);
    ASSERT_TRUE(Click("AdMore/主页/金币/金币激励"));
    EXPECT_EQ(StoredInt("Coin"), INT_MAX);
    EXPECT_EQ(Label("AdMore/主页/金币/Value"), std::to_string(INT_MAX));
    SetStoredInt("TiLi", INT_MAX - 1);
    panel.TopUpTiLi();
    EXPECT_EQ(StoredInt("TiLi"), INT_MAX);

    SetStoredInt("TiLi", 3);
    {
        LogCapture capture;
        engine->GetStoredSettings().SetString("beforeTime", "not a time");
        panel.addTiLi();
        EXPECT_TRUE(capture.ContainsSubstring("\"beforeTime\" \"not a time\" is not a time"));
    }
    EXPECT_EQ(StoredInt("TiLi"), 10);

    // A refill time ahead of the clock (the clock was set back) counts from now.
    SetStoredInt("TiLi", 3);
    const std::string future = std::to_string(std::stoll(StoredString("beforeTime")) + 3600 * 1000);
    engine->GetStoredSettings().SetString("beforeTime", future);
    {
        LogCapture capture;
        panel.addTiLi();
        EXPECT_TRUE(capture.ContainsSubstring("refilling from now"));
    }
    EXPECT_EQ(StoredInt("TiLi"), 3);
    clock->Advance(2min);
    panel.addTiLi();
    EXPECT_EQ(StoredInt("TiLi"), 4);
}

// A reload of the scene brings a second panel: the one that starts destroys the first one
// listed and carries on, keeping the launch's state.
TEST_F(AdMoreTest, OnlyOnePanelSurvivesASceneReload) {
    Launch(March(4));
    OpenPanel();
    GameObject* first = FindAny("AdMore");
    ASSERT_TRUE(engine->LoadScene("Game"));
    Frames(2);
    std::vector<GameObject*> panels;
    for (GameObject* root : GetWorld().GetRoots()) {
        if (!root->IsDestroyed() && root->GetName() == "AdMore") panels.push_back(root);
    }
    ASSERT_EQ(panels.size(), 2u);
    EXPECT_EQ(panels.front(), first);  // the persistent one, still open
    EXPECT_TRUE(Shown(kHome));
    // The scene's own panel starts: the first one goes, this one stays for good.
    panels.back()->SetActive(true);
    Frames(2);
    size_t alive = 0;
    for (GameObject* root : GetWorld().GetRoots()) alive += !root->IsDestroyed() && root->GetName() == "AdMore";
    EXPECT_EQ(alive, 1u);
    EXPECT_TRUE(GetWorld().IsPersistent(*panels.back()));
    EXPECT_FALSE(Shown(kSignIn));  // shown once a launch
}

}  // namespace
}  // namespace Lumora
