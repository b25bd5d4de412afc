#pragma once

#include "core/tween/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scheduler.h"
#include "publisher/AdMoreRules.h"
#include "publisher/PublisherCoins.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumora {

template <class T>
class FieldBuilder;
class GameObject;
class StoredSettings;
class Text;

// The publisher's home-screen panel, on one persistent object: a seven-day sign-in calendar, a
// raffle wheel with weighted sectors and a stamina meter. Everything it works on is found by name
// below its object when it starts:
//   "主页"      the home panel (its first child, which isShow shows and hides), with the coin
//               button "金币/金币激励" and the stamina top-up "体力/体力激励";
//   "签到"      the sign-in panel: the row "主签到" of seven day items (each with the glow "guang"
//               and the claimed mark "ylq"), the claim panel "领取" (buttons "双倍领取" and
//               "单倍领取") and the popup "签到成功";
//   "抽奖"      the raffle panel: the wheel group "主抽奖" ("关闭", the spin button "领取" and the
//               turning "wheelVideo"), the claim panel "领取" (buttons as above), the popup
//               "领取成功" and, anywhere below, the result label "Text金币";
//   "体力"      the stamina panel: the buttons "视频体力" and "金币体力" and the popup "获得体力",
//               with a home button three levels down its first child;
//   "金币不足"  the not-enough-coins popup, with its own coin button "金币激励".
//
// The sign-in pays into the game's money, once per calendar day of the device's clock; the
// seventh claim pays most and a reward video doubles a claim. The raffle and the coin buttons
// pay into the stored "Coin". Stamina refills one point every two minutes of the device's clock
// up to ten, also while the game was closed. Stored settings: "DAY", "WEEK", "SIGNDATE" (the date
// of the last claim), "Coin", "TiLi", "TiLiFirst", "beforeTime".
//
// Authored: defaultTiLi (10), 体力Txt, 金币Txt (Text), 签到金币文本组 (seven Text), curve (the
// raffle's speed over its normalised time; it must stay above 0 past 1), homeScene ("Home": the
// scene the stamina panel's home button loads; empty: that button closes the panels instead).
class AdMore : public Component {
public:
    static constexpr std::string_view kDayKey = "DAY";
    static constexpr std::string_view kWeekKey = "WEEK";
    static constexpr std::string_view kSignDateKey = "SIGNDATE";
    static constexpr std::string_view kTiLiKey = "TiLi";
    static constexpr std::string_view kTiLiFirstKey = "TiLiFirst";
    static constexpr std::string_view kBeforeTimeKey = "beforeTime";

    static constexpr int kSignInDays = 7;
    static constexpr int kMaxTiLi = 10;
    static constexpr int64_t kRefillMilliseconds = 120000;
    static constexpr double kRefillIntervalSeconds = 120.0;
    static constexpr float kRaffleSeconds = 8.0f;
    static constexpr float kRaffleStopWindowDegrees = 22.5f;
    static constexpr float kRaffleSpeedScale = 10000.0f;
    static constexpr int kRaffleSectorDegrees = 45;
    static constexpr double kRaffleClaimDelaySeconds = 2.0;
    static constexpr int kCoinButtonCoins = 10;
    static constexpr int kTopUpTiLi = 5;
    static constexpr int kTiLiPrice = 10;

    AdMore() : Component(kTickUpdate) {}
    static void Describe(FieldBuilder<AdMore>& fields);

    // Shows or hides the home panel (the first child); also the message "isShow" ("true"/"false").
    void isShow(bool isShow);
    // 金币Txt shows `coin`, or the stored "Coin" when `coin` is 0.
    void coinTxtUpdate(int coin);
    // Spends one stamina point: false, with the stamina panel shown, when there is none.
    bool judgeHaveTiLi();
    // The refill: whole two-minute periods since the stored time, up to ten points.
    void addTiLi();
    // "isShow", "judgeHaveTiLi" and "addTiLi", for controls bound by name.
    bool OnMessage(std::string_view method, const std::string& argument) override;

    // Sign-in: today's glow opens the claim panel; a claim pays today's reward (doubled after a
    // video) if one is due.
    void OpenSignInClaim();
    void ClaimSignIn(bool doubled);
    void RequestDoubleSignIn();
    // Raffle: a spin (ignored while one runs) and the claim of its result.
    void StartRaffle();
    void ClaimRaffle(int multiplier);
    void CloseRaffle() { isMoving_ = false; }
    // Stamina and coins.
    void TopUpTiLi();
    void BuyTiLi();
    void CoinButton();
    void GoHome();

    int SignInReward(int claim) const { return 签到金币_[static_cast<size_t>(claim)]; }
    int RafflePayout(int sector) const { return 抽奖金币_[static_cast<size_t>(sector)]; }
    bool IsRaffleMoving() const { return isMoving_; }
    // The raffle's last drawn sector, -1 before the first spin.
    int GetRaffleSector() const { return r_; }
    int GetRaffleTarget() const { return targetR_; }
    int GetDefaultTiLi() const { return defaultTiLi_; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Start-up, in its order.
    void SetDayLabels();
    bool KeepOnlyThisOne();
    void SetUpSignIn();
    void SetUpRaffle();
    void SetUpStamina();
    void BindCoinButtons();
    void ScheduleRefill();

    // Sign-in.
    int MarkClaimedDays();
    void JudgeTheDay();
    // What today is for the sign-in, on the engine's clock.
    SignInDay TodayState();
    GameObject* DayItem(int index) const;

    // Raffle.
    void RaffleStep();
    void ShowRaffleClaim();

    // Stamina.
    int GetTiLi();
    void SetTiLi(int tiLi);
    void ShowTiLi();

    GameObject* Find(std::string_view path) const;
    // Binds the Button at `path` below `from` (this object when null); logs a missing one.
    void Bind(GameObject* from, std::string_view path, std::function<void(AdMore&)> action);
    StoredSettings* Settings() const;

    std::array<int32_t, kSignInDays> 签到金币_ = {100, 200, 300, 400, 500, 600, 1000};
    std::array<int32_t, 8> 抽奖金币_ = {35, 40, 20, 5, 10, 25, 30, 15};
    Ref<GameObject> 签到_;
    Ref<GameObject> 抽奖_;
    // The raffle's step each frame while it turns, else null.
    void (AdMore::*a_)() = nullptr;
    int32_t defaultTiLi_ = 10;
    Ref<Text> 体力Txt_;
    Ref<Text> 金币Txt_;
    std::vector<Ref<Text>> 签到金币文本组_;
    Ref<GameObject> 主签到_;
    Ref<GameObject> 主抽奖_;
    AnimationCurve curve_;
    Ref<GameObject> 体力_;
    std::string homeScene_ = "Home";

    Ref<GameObject> todayGlow_;
    bool isMoving_ = false;
    int r_ = -1;
    float curTime_ = 0.0f;
    Ref<GameObject> roT_;
    int targetR_ = 0;
    TimerHandle refillTimer_;
    TimerHandle raffleClaimTimer_;
    PublisherCoins::ListenerId coinsListener_ = 0;
};

// Whether the sign-in panel has shown in this launch (one per engine).
struct AdMoreLaunch {
    bool onceGame = true;
};

}  // namespace Lumora
