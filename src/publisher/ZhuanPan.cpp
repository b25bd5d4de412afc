/*
 * Runs a prize wheel whose result is fixed at the click. StartSpin draws the sector, works out its
 * angle and points a_ at SpinStep; FixedUpdate calls whatever a_ holds, so the spin advances there
 * until SpinStep clears it. The motion only has to bring the wheel to the chosen angle before the
 * payout. isMoving_ and a_ are set and cleared together, and the first of them blocks further
 * clicks.
 */
#include "publisher/ZhuanPan.h"

#include "game/economy/CurrencyController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"

#include <cmath>
#include <string>
#include <vector>

namespace Lumora {

void ZhuanPan::Describe(FieldBuilder<ZhuanPan>& fields) {
    fields.FieldAs<std::vector<Keyframe>>("curve", &ZhuanPan::curve_,
                                          [](std::vector<Keyframe> keys) { return AnimationCurve(std::move(keys)); })
        .Field("_btn手动关闭按钮", &ZhuanPan::btn手动关闭按钮_);
}

void ZhuanPan::Start() {
    GameObject* spin = GetGameObject().FindChild("抽奖按钮");
    Button* button = spin ? spin->GetComponent<Button>() : nullptr;
    if (!button) {
        Log::Error("[ZhuanPan]: \"" + GetGameObject().GetPath() + "\" has no spin button \"抽奖按钮\"");
        return;
    }
    Ref<ZhuanPan> self(this);
    button->onClick.AddListener([self] {
        if (ZhuanPan* wheel = self.Get()) wheel->StartSpin();
    });
}

void ZhuanPan::StartSpin() {
    if (isMoving_) return;
    GameObject* wheel = GetGameObject().FindChild("wheelVideo");
    if (!wheel) {
        Log::Error("[ZhuanPan]: \"" + GetGameObject().GetPath() + "\" has no turning part \"wheelVideo\"");
        return;
    }
    isMoving_ = true;
    // The bounds must match the eight payouts, which Payout indexes without a range check.
    r0_ = GetWorld().GetRandom().Range(0, 8);
    Log::Info("随机到 " + std::to_string(r0_));
    roT_ = Ref<GameObject>(wheel);
    // Sector 3, for example, aims at 3 * 45 + 23 = 158 degrees and pays 100.
    targetR_ = TargetAngle(r0_);
    curTime_ = 0.0f;
    Log::Info(std::to_string(Payout(r0_)) + "抽奖金币，目标值" + std::to_string(targetR_));
    a_ = &ZhuanPan::SpinStep;
}

void ZhuanPan::FixedUpdate() {
    if (a_) (this->*a_)();
}

void ZhuanPan::SpinStep() {
    GameObject* wheel = roT_.Get();
    if (!wheel) {
        // The turning part went away mid-spin: the spin is over without a prize to aim at.
        isMoving_ = false;
        a_ = nullptr;
        return;
    }
    // Taken before curTime_ advances, so the first step has t = 0 and the curve part starts from
    // rest.
    const float t = curTime_ / kSpinSeconds;
    const float v = curve_.Evaluate(t);
    const float delta = GetWorld().GetTime().UnscaledDeltaTime();
    curTime_ += delta;
    // With t = 0.5 and a curve value of 0.1 the speed is 0.1 * 0.5 * 10000 = 500 degrees a second,
    // or 10 degrees for a delta of 0.02.
    const float degrees = curTime_ < kCurveSeconds ? delta * v * t * kSpeedScale : delta * kSettleDegreesPerSecond;
    Transform& transform = wheel->GetTransform();
    // About its own forward axis; normalised so that thousands of small turns do not drift.
    transform.SetLocalRotation((transform.GetLocalRotation() * Quat::AngleAxis(degrees, Vec3::Forward())).Normalized());

    const float z = transform.GetLocalEulerAngles().z;
    // Aims run from 23 to 338 degrees, so the window stays between 13 and 348 and needs no wrap at
    // 360. A settling step turns 100 * delta degrees, so deltas below 0.2 s cannot jump over its
    // 20 degrees.
    if (curTime_ > kSpinSeconds && std::fabs(static_cast<float>(targetR_) - z) <= kStopWindowDegrees) {
        // The spin is closed before the payout, so no later step pays for it again.
        isMoving_ = false;
        a_ = nullptr;
        CurrencyController::Add(CurrencyType::Money, Payout(r0_));
        Log::Info("抽奖获得" + std::to_string(CurrencyController::Get(CurrencyType::Money)));
        if (Button* close = btn手动关闭按钮_.Get()) close->GetGameObject().SetActive(true);
    }
}

bool ZhuanPan::OnMessage(std::string_view method, const std::string& /*argument*/) {
    if (method != "InveteFun") return false;
    InveteFun();
    return true;
}

void ZhuanPan::InveteFun() {
    if (GameObject* claim = GetGameObject().FindChild("领取")) claim->SetActive(true);
}

}  // namespace Lumora
