/*
 * Draws a random raffle sector, turns the wheel until it rests at that sector's angle, and pays
 * the sector's coins when the player picks a single or double claim. StartRaffle settles the
 * result before the wheel moves; RaffleStep, installed in a_, just animates towards it and then
 * schedules ShowRaffleClaim, whose panel holds the two buttons bound to ClaimRaffle. r_ carries
 * the sector from the draw to the payout, and isMoving_ blocks a second draw while the wheel
 * turns. SetUpRaffle has to run first, since it finds the wheel and binds the buttons.
 */
#include "publisher/AdMore.h"

#include "core/strings/StringTable.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <string>

// The raffle of AdMore.

namespace Lumora {

namespace {

// The first object named `name` at or below `root`, depth first.
GameObject* FindNamed(GameObject& root, std::string_view name) {
    if (root.GetName() == name) return &root;
    for (GameObject* child : root.GetChildren()) {
        // A destroyed child can still be listed here; it is skipped together with everything below
        // it.
        if (child->IsDestroyed()) continue;
        if (GameObject* found = FindNamed(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

void AdMore::SetUpRaffle() {
    GameObject* raffle = 抽奖_.Get();
    if (!raffle) {
        Log::Error("[AdMore]: \"" + GetGameObject().GetPath() + "\" has no raffle panel \"抽奖\"");
        return;
    }
    主抽奖_ = Ref<GameObject>(raffle->FindChild("主抽奖"));
    isMoving_ = false;
    // Sectors start at 0, so -1 can stand for "nothing drawn"; ClaimRaffle tests for it before
    // paying.
    r_ = -1;
    GameObject* wheel = 主抽奖_.Get();
    if (!wheel) {
        Log::Error("[AdMore]: \"" + raffle->GetPath() + "\" has no wheel group \"主抽奖\"");
        return;
    }
    Bind(wheel, "关闭", &AdMore::CloseRaffle);
    Bind(wheel, "领取", &AdMore::StartRaffle);
    Bind(raffle, "领取/双倍领取", [](AdMore& panel) { panel.ClaimRaffle(2); });
    Bind(raffle, "领取/单倍领取", [](AdMore& panel) { panel.ClaimRaffle(1); });
}

void AdMore::StartRaffle() {
    if (isMoving_) return;
    GameObject* wheel = 主抽奖_.Get();
    GameObject* turning = wheel ? wheel->FindChild("wheelVideo") : nullptr;
    if (!turning) {
        Log::Error("[AdMore]: the raffle has no turning part \"主抽奖/wheelVideo\"");
        return;
    }
    // Set after the wheel has been found: a failed start leaves the flag clear and the button
    // usable.
    isMoving_ = true;
    const int p = GetWorld().GetRandom().Range(0, 101);
    Log::Info("随机到 " + std::to_string(p));
    r_ = RaffleSector(p);
    roT_ = Ref<GameObject>(turning);
    curTime_ = 0.0f;
    targetR_ = r_ * kRaffleSectorDegrees;
    const int payout = RafflePayout(r_);
    Log::Info(std::to_string(payout) + "抽奖金币，目标值" + std::to_string(targetR_));
    if (GameObject* result = 抽奖_ ? FindNamed(*抽奖_.Get(), "Text金币") : nullptr) {
        if (Text* label = result->GetComponent<Text>()) label->SetText(Strings::Format("daily.raffle_coins", std::to_string(payout)));
    }
    a_ = &AdMore::RaffleStep;
}

void AdMore::RaffleStep() {
    GameObject* turning = roT_.Get();
    if (!turning) {
        a_ = nullptr;
        isMoving_ = false;
        return;
    }
    // t is taken before this step's delta is added, so the first step turns the wheel by nothing.
    // It is not clamped and passes 1 while the wheel is still looking for its sector.
    const float t = curTime_ / kRaffleSeconds;
    const float v = curve_.Evaluate(t);
    const float delta = GetWorld().GetTime().DeltaTime();
    curTime_ += delta;
    Transform& transform = turning->GetTransform();
    transform.SetLocalRotation(
        (transform.GetLocalRotation() * Quat::AngleAxis(delta * v * t * kRaffleSpeedScale, Vec3::Forward())).Normalized());
    const float z = transform.GetLocalEulerAngles().z;
    // Both conditions are needed: without the time test the wheel could stop the first time it
    // passes the target angle.
    if (curTime_ > kRaffleSeconds && std::fabs(static_cast<float>(targetR_) - z) <= kRaffleStopWindowDegrees) {
        isMoving_ = false;
        a_ = nullptr;
        // The panel may be destroyed during the delay, so the timer holds a Ref and checks it
        // instead of keeping a bare pointer.
        const Ref<AdMore> self(this);
        raffleClaimTimer_ = GetWorld().GetScheduler().After(
            kRaffleClaimDelaySeconds,
            [self] {
                if (AdMore* panel = self.Get()) panel->ShowRaffleClaim();
            },
            TimeMode::Scaled, GetHandleId());
    }
}

void AdMore::ShowRaffleClaim() {
    GameObject* raffle = 抽奖_.Get();
    if (GameObject* claim = raffle ? raffle->FindChild("领取") : nullptr) claim->SetActive(true);
}

void AdMore::ClaimRaffle(int multiplier) {
    if (r_ < 0) return;  // nothing was drawn yet
    if (PublisherCoins* coins = PublisherCoins::Of(GetWorld())) coins->Add(RafflePayout(r_) * multiplier);
    coinTxtUpdate(0);
    GameObject* raffle = 抽奖_.Get();
    // The coins are already added here, so a missing panel affects what is shown and not what is
    // paid.
    if (!raffle) return;
    if (GameObject* claim = raffle->FindChild("领取")) claim->SetActive(false);
    if (GameObject* success = raffle->FindChild("领取成功")) success->SetActive(true);
}

}  // namespace Lumora
