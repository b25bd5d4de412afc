#pragma once

#include "core/tween/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Lumora {

template <class T>
class FieldBuilder;
class Button;
class GameObject;

// The lucky wheel: a free spin of about five seconds that pays one of eight amounts into the
// game's money. Its children, by name: "抽奖按钮" (the spin button), "wheelVideo" (the part
// that turns), "领取" (a claim control, shown by InveteFun).
//
// A click draws the sector r0 (0..7) from the world's random source and aims at 45 r0 + 23
// degrees. Each physics step the wheel turns about its forward axis: for the first 4.5 s at the
// speed `curve` gives over the normalised time, then at 100 degrees a second until, past 5 s, it
// is within 10 degrees of its aim; then the sector's amount is paid, once, and the close control
// shows. The spin runs on unscaled frame time; the wheel keeps its angle between spins.
// Authored: curve (keyframes), _btn手动关闭按钮 (Button).
class ZhuanPan : public Component {
public:
    static constexpr float kSpinSeconds = 5.0f;        // the spin never ends before this
    static constexpr float kCurveSeconds = 4.5f;       // the speed follows the curve until then
    static constexpr float kSettleDegreesPerSecond = 100.0f;
    static constexpr float kStopWindowDegrees = 10.0f;
    static constexpr float kSpeedScale = 10000.0f;     // degrees per second per unit of curve x time
    static constexpr int kSectorDegrees = 45;
    static constexpr int kAimOffsetDegrees = 23;       // the middle of a sector, from its start

    ZhuanPan() : Component(kTickFixedUpdate) {}
    static void Describe(FieldBuilder<ZhuanPan>& fields);

    // The spin button's click: ignored while the wheel turns.
    void StartSpin();
    // Shows the claim control "领取" (for an animation event of the wheel; also the message
    // "InveteFun").
    void InveteFun();
    bool OnMessage(std::string_view method, const std::string& argument) override;

    // The stop angle of a sector.
    static int TargetAngle(int sector) { return sector * kSectorDegrees + kAimOffsetDegrees; }
    int Payout(int sector) const { return 抽奖金币_[static_cast<size_t>(sector)]; }

    bool IsMoving() const { return isMoving_; }
    int GetR0() const { return r0_; }
    int GetTargetR() const { return targetR_; }
    float GetCurTime() const { return curTime_; }
    // The part that turns, once a spin has found it.
    GameObject* GetRoT() const { return roT_.Get(); }

protected:
    // Binds the spin button.
    void Start() override;
    void FixedUpdate() override;

private:
    void SpinStep();

    AnimationCurve curve_;
    std::array<int32_t, 8> 抽奖金币_ = {200, 300, 400, 100, 200, 300, 400, 100};
    // The spin step while the wheel turns, else null.
    void (ZhuanPan::*a_)() = nullptr;
    Ref<Button> btn手动关闭按钮_;

    bool isMoving_ = false;
    int r0_ = 0;
    int targetR_ = 0;
    Ref<GameObject> roT_;
    float curTime_ = 0.0f;
};

}  // namespace Lumora
