/*
 * Runs the start-up, coin display, refill timer and message handling of a panel that joins
 * sign-in, raffle and stamina. Start goes on only with an engine and only if KeepOnlyThisOne lets
 * this object live; then it finds the panels, binds the buttons, starts the refill chain and
 * subscribes to coin changes. Timers and listeners reach the panel through a Ref, and OnDestroy
 * cancels or unsubscribes them. While a_ is set, Update runs it once per frame.
 */
#include "publisher/AdMore.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <string>

namespace Lumora {

void AdMore::Describe(FieldBuilder<AdMore>& fields) {
    fields.Field("defaultTiLi", &AdMore::defaultTiLi_)
        .Field("体力Txt", &AdMore::体力Txt_)
        .Field("金币Txt", &AdMore::金币Txt_)
        .Field("签到金币文本组", &AdMore::签到金币文本组_)
        .FieldAs<std::vector<Keyframe>>("curve", &AdMore::curve_,
                                        [](std::vector<Keyframe> keys) { return AnimationCurve(std::move(keys)); })
        .Field("homeScene", &AdMore::homeScene_);
}

// Null when the world has no engine. Start checks this first and stops before anything is bound or
// scheduled.
StoredSettings* AdMore::Settings() const {
    Engine* engine = Engine::Of(GetWorld());
    return engine ? &engine->GetStoredSettings() : nullptr;
}

GameObject* AdMore::Find(std::string_view path) const { return GetGameObject().FindChild(path); }

void AdMore::Bind(GameObject* from, std::string_view path, std::function<void(AdMore&)> action) {
    GameObject* root = from ? from : &GetGameObject();
    GameObject* object = root->FindChild(path);
    Button* button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) {
        Log::Error("[AdMore]: \"" + root->GetPath() + "\" has no button \"" + std::string(path) + "\"");
        return;
    }
    // The listener holds a Ref instead of this, so a click that comes after the panel is gone does
    // nothing.
    const Ref<AdMore> self(this);
    button->onClick.AddListener([self, action] {
        if (AdMore* panel = self.Get()) action(*panel);
    });
}

void AdMore::Start() {
    if (!Settings()) {
        Log::Error("[AdMore]: \"" + GetGameObject().GetPath() + "\" runs in a world without an engine");
        return;
    }
    SetDayLabels();
    // On false this object is already being destroyed, so it must not bind buttons, start timers
    // or subscribe.
    if (!KeepOnlyThisOne()) return;
    签到_ = Ref<GameObject>(Find("签到"));
    抽奖_ = Ref<GameObject>(Find("抽奖"));
    SetUpSignIn();
    SetUpRaffle();
    SetUpStamina();

    // Every two minutes, and once now for the time the game was closed.
    ScheduleRefill();
    addTiLi();

    // Passing 0 makes the label show the stored total, since no change has been reported yet.
    coinTxtUpdate(0);
    const Ref<AdMore> self(this);
    if (PublisherCoins* coins = PublisherCoins::Of(GetWorld())) {
        coinsListener_ = coins->Subscribe([self](int coin) {
            if (AdMore* panel = self.Get()) panel->coinTxtUpdate(coin);
        });
    }
    BindCoinButtons();
}

// Each timer fires once and schedules its successor, so refillTimer_ holds the pending one for
// OnDestroy to cancel. If the panel is gone, the chain ends.
void AdMore::ScheduleRefill() {
    const Ref<AdMore> self(this);
    refillTimer_ = GetWorld().GetScheduler().After(
        kRefillIntervalSeconds,
        [self] {
            AdMore* panel = self.Get();
            if (!panel) return;
            panel->addTiLi();
            panel->ScheduleRefill();
        },
        TimeMode::Scaled, GetHandleId());
}

void AdMore::SetDayLabels() {
    // Labels and rewards are paired by index, so unequal lengths leave the labels untouched; Start
    // still carries on.
    if (签到金币文本组_.size() != 签到金币_.size()) {
        Log::Error("数组长度不一致，无法更新文本！");
        return;
    }
    // Index 0 shows "X 100" and index 6 "X 1000". An empty label reference is skipped.
    for (size_t i = 0; i < 签到金币_.size(); ++i) {
        if (Text* label = 签到金币文本组_[i].Get()) label->SetText("X " + std::to_string(签到金币_[i]));
    }
}

bool AdMore::KeepOnlyThisOne() {
    std::vector<AdMore*> panels;
    for (GameObject* root : GetWorld().GetRoots()) root->GetComponentsInChildren<AdMore>(panels);
    if (panels.size() >= 2) {
        // The first one listed goes; if that is this one, the other carries on.
        AdMore* first = panels.front();
        // With panels listed as A, B: if A is starting, it destroys itself and returns false; if B
        // is starting, A is destroyed and B becomes persistent.
        GetWorld().Destroy(first->GetGameObject());
        if (first == this) return false;
    }
    GetWorld().SetPersistent(GetGameObject());
    return true;
}

void AdMore::BindCoinButtons() {
    Bind(nullptr, "主页/金币/金币激励", &AdMore::CoinButton);
    Bind(nullptr, "金币不足/金币激励", &AdMore::CoinButton);
}

void AdMore::CoinButton() {
    PublisherCoins* coins = PublisherCoins::Of(GetWorld());
    if (!coins) return;
    coins->Add(kCoinButtonCoins);
    coinTxtUpdate(coins->Get());
}

void AdMore::isShow(bool isShow) {
    const auto& children = GetGameObject().GetChildren();
    // Only the child is switched, so this object stays active itself. Without children the call
    // does nothing.
    if (!children.empty()) children.front()->SetActive(isShow);
}

void AdMore::coinTxtUpdate(int coin) {
    Text* label = 金币Txt_.Get();
    if (!label) return;
    PublisherCoins* coins = PublisherCoins::Of(GetWorld());
    // A coin of 25 shows "25"; 0 shows the stored total, or "0" when there is no coin service.
    label->SetText(std::to_string(coin != 0 || !coins ? coin : coins->Get()));
}

bool AdMore::OnMessage(std::string_view method, const std::string& argument) {
    if (method == "isShow") {
        // Any other argument, including an empty one or "True", hides the panel.
        isShow(argument == "true" || argument == "1");
        return true;
    }
    if (method == "judgeHaveTiLi") {
        // The result is dropped: the true returned below means the message was handled, not that a
        // point was spent.
        judgeHaveTiLi();
        return true;
    }
    if (method == "addTiLi") {
        addTiLi();
        return true;
    }
    return false;
}

void AdMore::Update() {
    if (a_) (this->*a_)();
}

void AdMore::OnDestroy() {
    GetWorld().GetScheduler().Cancel(refillTimer_);
    GetWorld().GetScheduler().Cancel(raffleClaimTimer_);
    // Zero means Start never subscribed, either because it returned early or because it found no
    // coin service.
    if (coinsListener_ == 0) return;
    if (Engine* engine = Engine::Of(GetWorld())) {
        if (PublisherCoins* coins = engine->Services().Find<PublisherCoins>()) coins->Unsubscribe(coinsListener_);
    }
}

}  // namespace Lumora
