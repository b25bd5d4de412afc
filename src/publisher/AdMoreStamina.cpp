/*
 * Keeps the stamina count in the stored settings and on its label. addTiLi refills it by elapsed
 * time, TopUpTiLi and BuyTiLi add to it on request, and judgeHaveTiLi takes one point or opens the
 * stamina panel when none is left. The timed refill stops at kMaxTiLi, while top-ups and purchases
 * may go past it. SetUpStamina has to run before the others, as it stores the starting amount and
 * finds the panel.
 */
#include "publisher/AdMore.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

// The stamina meter of AdMore.

namespace Lumora {

void AdMore::SetUpStamina() {
    Bind(nullptr, "主页/体力/体力激励", &AdMore::TopUpTiLi);
    StoredSettings& settings = *Settings();
    // A separate flag marks the first run, because a stamina of 0 is also what a player who has
    // spent everything has stored; testing the count itself would hand out the starting amount
    // again.
    if (settings.GetInt(kTiLiFirstKey, 0) == 0) {
        settings.SetInt(kTiLiFirstKey, 1);
        settings.SetInt(kTiLiKey, defaultTiLi_);
    }
    体力_ = Ref<GameObject>(Find("体力"));
    GameObject* panel = 体力_.Get();
    if (!panel) {
        Log::Error("[AdMore]: \"" + GetGameObject().GetPath() + "\" has no stamina panel \"体力\"");
        return;
    }
    // Its home button stands three levels down its first child.
    GameObject* home = panel;
    // A level without children turns home into null, which ends the loop and leads to the error
    // below.
    for (int level = 0; level < 3 && home; ++level) home = home->GetChildren().empty() ? nullptr : home->GetChildren().front();
    if (home && home->GetComponent<Button>()) {
        Bind(home, "", &AdMore::GoHome);
    } else {
        Log::Error("[AdMore]: \"" + panel->GetPath() + "\" has no home button three levels down its first child");
    }
    GameObject* card = panel->GetChildren().empty() ? nullptr : panel->GetChildren().front();
    Bind(card, "视频体力", &AdMore::TopUpTiLi);
    Bind(card, "金币体力", &AdMore::BuyTiLi);
}

int AdMore::GetTiLi() { return Settings()->GetInt(kTiLiKey, 0); }

void AdMore::SetTiLi(int tiLi) { Settings()->SetInt(kTiLiKey, tiLi); }

void AdMore::ShowTiLi() {
    if (Text* label = 体力Txt_.Get()) label->SetText(std::to_string(GetTiLi()));
}

void AdMore::TopUpTiLi() {
    SetTiLi(SaturatingAdd(GetTiLi(), kTopUpTiLi));
    ShowTiLi();
}

void AdMore::BuyTiLi() {
    PublisherCoins* coins = PublisherCoins::Of(GetWorld());
    // The point is added only after Spend succeeds. A missing coin object ends in the same "金币不足"
    // notice as too few coins.
    if (coins && coins->Spend(kTiLiPrice)) {
        coinTxtUpdate(coins->Get());
        SetTiLi(SaturatingAdd(GetTiLi(), 1));
        ShowTiLi();
        if (GameObject* panel = 体力_.Get()) {
            if (GameObject* gained = panel->FindChild("获得体力")) gained->SetActive(true);
        }
        return;
    }
    if (GameObject* notEnough = Find("金币不足")) notEnough->SetActive(true);
}

void AdMore::addTiLi() {
    StoredSettings& settings = *Settings();
    const int64_t now = LocalMilliseconds(Engine::Of(GetWorld())->GetClock());
    // A missing time reads as 0, which is 1970, so the first refill counts a very long span and
    // relies on the cap below.
    const std::string stored = settings.GetString(kBeforeTimeKey, "0");
    int64_t before = 0;
    if (std::optional<int64_t> parsed = ParseStoredMilliseconds(stored)) {
        before = *parsed;
    } else {
        Log::Error("[AdMore]: stored \"beforeTime\" \"" + stored + "\" is not a time; the stamina refills from the start");
    }
    if (before > now) {
        // The clock went back past the last refill: counting from the future would stall the
        // refill until the clock caught up, so it counts from now.
        Log::Warning("[AdMore]: the device's clock is before the last stamina refill; refilling from now");
        settings.SetString(kBeforeTimeKey, std::to_string(now));
        before = now;
    }
    const int64_t gained = RefillPeriods(now, before, kRefillMilliseconds);
    Log::Info("增加的体力" + std::to_string(gained));
    const int tiLi = GetTiLi();
    // At or above kMaxTiLi, or before a whole period has passed, neither the count nor the stored
    // time changes; leaving the time alone lets short visits add up to a period.
    if (gained >= 1 && tiLi <= kMaxTiLi - 1) {
        // The sum is made in 64 bits because gained may not fit an int; the cap is applied before
        // narrowing. With a cap of 10, a count of 8 and a gain of 5 store 10.
        SetTiLi(static_cast<int>(std::min<int64_t>(static_cast<int64_t>(tiLi) + gained, kMaxTiLi)));
        settings.SetString(kBeforeTimeKey, std::to_string(now));
    }
    ShowTiLi();
}

bool AdMore::judgeHaveTiLi() {
    const int tiLi = GetTiLi();
    // The check and the spending are one step: a true result means the point is already gone, so
    // call this once for each use.
    if (tiLi < 1) {
        if (GameObject* panel = 体力_.Get()) panel->SetActive(true);
        return false;
    }
    SetTiLi(tiLi - 1);
    Log::Info("当前体力" + std::to_string(tiLi - 1));
    ShowTiLi();
    return true;
}

void AdMore::GoHome() {
    // A configured scene takes precedence; the panels are closed only when homeScene_ is empty.
    if (!homeScene_.empty()) {
        if (Engine* engine = Engine::Of(GetWorld())) engine->LoadScene(homeScene_);
        return;
    }
    // This game's home screen is the menu under these panels: closing them is going home.
    if (GameObject* panel = 体力_.Get()) panel->SetActive(false);
    isShow(false);
}

}  // namespace Lumora
