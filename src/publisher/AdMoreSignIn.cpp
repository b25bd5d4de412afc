/*
 * Decides at set-up whether a sign-in is due, lights that day's button, and pays the reward when
 * the player claims it, singly or doubled after a video. SetUpSignIn finds the day row first,
 * because both JudgeTheDay and MarkClaimedDays reach the days through it. Pressing the lit day
 * opens the claim panel, whose two buttons lead to ClaimSignIn, and that judges the day again
 * before it pays. The stored claim count, day of the month and date are the state these steps
 * share.
 */
#include "publisher/AdMore.h"

#include "game/economy/CurrencyController.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"
#include "publisher/ADSS.h"
#include "publisher/RewardOnce.h"

#include <string>

// The seven-day sign-in of AdMore.

namespace Lumora {

namespace {

// Stands for "no date stored"; TodayState turns it into an empty optional, which switches off the
// clock-behind test.
constexpr int kNoDate = -1;

}  // namespace

void AdMore::SetUpSignIn() {
    GameObject* signIn = 签到_.Get();
    if (!signIn) {
        Log::Error("[AdMore]: \"" + GetGameObject().GetPath() + "\" has no sign-in panel \"签到\"");
        return;
    }
    AdMoreLaunch& launch = Engine::Of(GetWorld())->Services().Get<AdMoreLaunch>();
    // The panel starts visible only while onceGame is set. The flag lives in the engine's services
    // and not in this component, so a later set-up under the same engine starts the panel hidden
    // unless the flag has been set again.
    signIn->SetActive(launch.onceGame);
    launch.onceGame = false;
    主签到_ = Ref<GameObject>(signIn->FindChild("主签到"));
    if (!主签到_) Log::Error("[AdMore]: \"" + signIn->GetPath() + "\" has no day row \"主签到\"");
    JudgeTheDay();
    MarkClaimedDays();
}

GameObject* AdMore::DayItem(int index) const {
    GameObject* row = 主签到_.Get();
    // A missing row or an index outside it gives null, so callers test the result before using it.
    if (!row || index < 0 || static_cast<size_t>(index) >= row->GetChildren().size()) return nullptr;
    return row->GetChildren()[static_cast<size_t>(index)];
}

// Returns the stored count as it is, while the marking stops at kSignInDays; a negative count
// marks nothing.
int AdMore::MarkClaimedDays() {
    const int week = Settings()->GetInt(kWeekKey, 0);
    Log::Info("之前累计签到的天数 " + std::to_string(week));
    for (int i = 0; i < std::min(week, kSignInDays); ++i) {
        GameObject* item = DayItem(i);
        if (GameObject* claimed = item ? item->FindChild("ylq") : nullptr) claimed->SetActive(true);
    }
    return week;
}

SignInDay AdMore::TodayState() {
    StoredSettings& settings = *Settings();
    const IClock& clock = Engine::Of(GetWorld())->GetClock();
    const int lastDate = settings.GetInt(kSignDateKey, kNoDate);
    // A day of the month is never 0, so the default of 0 can't match today and a first run comes
    // out as Due.
    return JudgeSignInDay(settings.GetInt(kDayKey, 0), lastDate == kNoDate ? std::nullopt : std::optional<int>(lastDate),
                          clock.LocalNow().day, LocalDateNumber(clock));
}

void AdMore::JudgeTheDay() {
    switch (TodayState()) {
        case SignInDay::Claimed:
            Log::Info("oldDay");
            MarkClaimedDays();
            return;
        // Like Claimed, this returns before today's glow is lit and the claim buttons are bound.
        case SignInDay::ClockBehind:
            Log::Warning("[AdMore]: the device's date is before the last sign-in; nothing to claim today");
            MarkClaimedDays();
            return;
        case SignInDay::Due:
            break;
    }
    Log::Info("isNewDay");
    StoredSettings& settings = *Settings();
    int week = settings.GetInt(kWeekKey, 0);
    if (week < 0) Log::Error("[AdMore]: stored \"WEEK\" " + std::to_string(week) + " is not a count of claims; starting over");
    // A full cycle starts again here: with kSignInDays claims stored, the count goes back to 0 and
    // the first day is lit.
    if (week >= kSignInDays || week < 0) {
        settings.SetInt(kWeekKey, 0);
        week = 0;
    }
    for (int i = 0; i < week; ++i) {
        GameObject* item = DayItem(i);
        if (!item) continue;
        if (GameObject* glow = item->FindChild("guang")) glow->SetActive(false);
        if (GameObject* claimed = item->FindChild("ylq")) claimed->SetActive(true);
    }
    GameObject* item = DayItem(week);
    GameObject* glow = item ? item->FindChild("guang") : nullptr;
    if (!glow) {
        Log::Error("[AdMore]: sign-in day " + std::to_string(week + 1) + " has no glow \"guang\"");
        return;
    }
    // Kept so that ClaimSignIn can put out this glow without working out the day again.
    todayGlow_ = Ref<GameObject>(glow);
    glow->SetActive(true);
    Button* button = glow->GetComponent<Button>();
    if (!button) button = &glow->AddComponent<Button>();
    const Ref<AdMore> self(this);
    button->onClick.AddListener([self] {
        if (AdMore* panel = self.Get()) panel->OpenSignInClaim();
    });
    GameObject* signIn = 签到_.Get();
    Bind(signIn, "领取/双倍领取", &AdMore::RequestDoubleSignIn);
    Bind(signIn, "领取/单倍领取", [](AdMore& panel) { panel.ClaimSignIn(false); });
}

void AdMore::OpenSignInClaim() {
    GameObject* signIn = 签到_.Get();
    if (GameObject* claim = signIn ? signIn->FindChild("领取") : nullptr) claim->SetActive(true);
    Log::Info("一次");
}

void AdMore::RequestDoubleSignIn() {
    ADSS& bridge = ADSS::Ins(GetWorld());
    const Ref<AdMore> self(this);
    // The callback is set before the video is requested, so it is in place whenever the reward
    // arrives. The payment hangs on that callback and not on the button press.
    bridge.rewardCallback = OncePerVideo([self] {
        if (AdMore* panel = self.Get()) panel->ClaimSignIn(true);
    });
    bridge.ShowAD_JL();
}

void AdMore::ClaimSignIn(bool doubled) {
    // One claim a day: a second press, a stale video reward or a clock set back pays nothing.
    if (TodayState() != SignInDay::Due) return;
    if (GameObject* glow = todayGlow_.Get()) glow->SetActive(false);
    MarkClaimedDays();
    StoredSettings& settings = *Settings();
    const IClock& clock = Engine::Of(GetWorld())->GetClock();
    // Day and date are stored before the reward is added, so another call on the same day ends at
    // the check above.
    settings.SetInt(kDayKey, clock.LocalNow().day);
    settings.SetInt(kSignDateKey, LocalDateNumber(clock));
    // A finished (or broken) cycle starts over, as on a new day.
    int claims = settings.GetInt(kWeekKey, 0);
    if (claims < 0 || claims >= kSignInDays) claims = 0;
    settings.SetInt(kWeekKey, claims + 1);
    // Marks the day just claimed as well, and returns the new count. With 2 claims stored before,
    // week is 3 and the reward is SignInReward(2), since the reward index counts from 0.
    const int week = MarkClaimedDays();
    Log::Info("签到成功，奖励处理");
    GameObject* signIn = 签到_.Get();
    if (GameObject* success = signIn ? signIn->FindChild("签到成功") : nullptr) success->SetActive(true);
    const int reward = SignInReward(week - 1);
    CurrencyController::Add(CurrencyType::Money, doubled ? reward * 2 : reward);
    if (GameObject* claim = signIn ? signIn->FindChild("领取") : nullptr) claim->SetActive(false);
    coinTxtUpdate(0);
}

}  // namespace Lumora
