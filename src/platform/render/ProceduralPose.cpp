/*
 * Turns a list of motions into one offset, rotation and scale, driven by an Animator's parameters
 * and trigger counts. Advance rebuilds the pose from rest on each call and lets the motions add to
 * it in list order; only their per-motion states (phase, blend, time since trigger) carry over.
 * States match motions by index, so replacing the list has to reset them.
 */
#include "platform/render/ProceduralPose.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Lumora {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Fixed length of a triggered shake, whatever the motion's speed.
constexpr float kTriggerShakeSeconds = 0.6f;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

void PoseMotion::Describe(FieldBuilder<PoseMotion>& fields) {
    fields.Field("kind", &PoseMotion::kind)
        .Field("parameter", &PoseMotion::parameter)
        .Field("amount", &PoseMotion::amount)
        .Field("speed", &PoseMotion::speed)
        .Field("axis", &PoseMotion::axis);
}

void ProceduralPose::Describe(FieldBuilder<ProceduralPose>& fields) {
    fields.Field("animator", &ProceduralPose::animator_)
        .Field("motions", &ProceduralPose::motions_)
        .Field("pivot", &ProceduralPose::pivot_);
}

void ProceduralPose::SetMotions(std::vector<PoseMotion> motions) {
    motions_ = std::move(motions);
    // Without this, a new list of the same length would inherit the old motions' phases and
    // triggers, as Advance only compares sizes.
    ResetState();
}

void ProceduralPose::ResetState() {
    states_.assign(motions_.size(), MotionState{});
    offset_ = Vec3::Zero();
    rotation_ = Quat::Identity();
    scale_ = 1.0f;
}

// An assigned animator wins; otherwise the nearest one found through the parents is remembered.
// While none is found, the search repeats on each Advance.
Animator* ProceduralPose::FindAnimator() {
    if (Animator* authored = animator_.Get()) return authored;
    if (IsDestroyed()) return nullptr;
    Animator* found = GetGameObject().GetComponentInParent<Animator>();
    if (found) animator_ = found;
    return found;
}

void ProceduralPose::Advance(float seconds) {
    // Covers motions that were filled in without SetMotions, such as those read from content.
    if (states_.size() != motions_.size()) states_.resize(motions_.size());
    seconds = std::max(0.0f, seconds);
    Animator* animator = FindAnimator();
    offset_ = Vec3::Zero();
    rotation_ = Quat::Identity();
    scale_ = 1.0f;
    for (size_t i = 0; i < motions_.size(); ++i) {
        const PoseMotion& m = motions_[i];
        MotionState& s = states_[i];
        float value = 1.0f;
        bool triggered = false;
        if (!m.parameter.empty()) {
            // Adding the float and the bool lets one name serve either kind of parameter. A motion
            // without a parameter runs at 1, and one whose animator is missing rests at 0.
            value = animator ? animator->GetFloat(m.parameter) + (animator->GetBool(m.parameter) ? 1.0f : 0.0f) : 0.0f;
            int count = animator ? animator->TriggerCount(m.parameter) : 0;
            // The first look only learns the count: a trigger set before the figure was drawn
            // (a pooled one's old death) must not replay.
            if (s.triggerCount >= 0 && count != s.triggerCount) triggered = true;
            s.triggerCount = count;
        }
        // A negative time means not triggered yet. The step that sees the trigger starts at
        // exactly 0, and later steps add their seconds.
        if (triggered) s.sinceTrigger = 0.0f;
        else if (s.sinceTrigger >= 0.0f) s.sinceTrigger += seconds;
        // For triggered motions speed is a rate, so 2 means the motion lasts half a second.
        float duration = m.speed > 0.0f ? 1.0f / m.speed : 0.0f;

        switch (m.kind) {
        case PoseMotionKind::Bob: {
            float w = Clamp01(value);
            s.phase = std::fmod(s.phase + seconds * m.speed * w, 1.0f);
            // The absolute sine gives two hops per cycle and never dips below rest. At weight 0
            // the phase stands still too.
            offset_ = offset_ + Vec3::Up() * (std::fabs(std::sin(s.phase * kTwoPi)) * m.amount * w);
            break;
        }
        case PoseMotionKind::Sway: {
            float w = Clamp01(value);
            s.phase = std::fmod(s.phase + seconds * m.speed * w, 1.0f);
            rotation_ = rotation_ * Quat::AngleAxis(std::sin(s.phase * kTwoPi) * m.amount * w, m.axis);
            break;
        }
        case PoseMotionKind::Hold: {
            float target = Clamp01(value);
            float step = seconds * std::max(m.speed, 0.0f);
            // Moves towards the target by at most one step and never past it: at speed 2 a 0.1
            // second step adds 0.2, but from 0.9 it stops at 1.
            s.blend = s.blend < target ? std::min(target, s.blend + step) : std::max(target, s.blend - step);
            rotation_ = rotation_ * Quat::AngleAxis(m.amount * s.blend, m.axis);
            break;
        }
        case PoseMotionKind::Kick: {
            if (s.sinceTrigger < 0.0f || duration <= 0.0f || s.sinceTrigger >= duration) break;
            // At speed 2 the kick peaks after 0.075 seconds (t = 0.15), is halfway home at t =
            // 0.575 and ends at 0.5 seconds.
            float t = s.sinceTrigger / duration;
            // Snaps back at once, then eases home: what a gun's kick looks like.
            float k = t < 0.15f ? t / 0.15f : 1.0f - (t - 0.15f) / 0.85f;
            offset_ = offset_ - m.axis.Normalized() * (m.amount * k);
            break;
        }
        case PoseMotionKind::Topple: {
            if (s.sinceTrigger < 0.0f) break;
            // Stays at 1 once the time is up, so the figure remains fallen until its state is
            // reset. Halfway through, the squared curve has turned it a quarter of the amount.
            float t = duration > 0.0f ? Clamp01(s.sinceTrigger / duration) : 1.0f;
            float eased = t * t;  // falls faster as it goes
            rotation_ = rotation_ * Quat::AngleAxis(m.amount * eased, m.axis);
            break;
        }
        case PoseMotionKind::Shake: {
            float w = 0.0f;
            if (s.sinceTrigger >= 0.0f && s.sinceTrigger < kTriggerShakeSeconds) w = 1.0f - s.sinceTrigger / kTriggerShakeSeconds;
            // The stronger of the fading trigger and the held parameter wins. The name check
            // matters because a motion without a parameter has value 1 and would shake constantly.
            if (!m.parameter.empty() && value > 0.0f) w = std::max(w, Clamp01(value));
            s.phase = std::fmod(s.phase + seconds * 14.0f, 1.0f);
            rotation_ = rotation_ * Quat::AngleAxis(std::sin(s.phase * kTwoPi) * m.amount * w, m.axis);
            break;
        }
        case PoseMotionKind::Spin: {
            // The phase is in degrees here, and value is not clamped: 2 doubles the speed and a
            // negative one turns backwards.
            s.phase = std::fmod(s.phase + seconds * m.speed * value, 360.0f);
            rotation_ = rotation_ * Quat::AngleAxis(s.phase, m.axis);
            break;
        }
        case PoseMotionKind::Shrink: {
            float t = 0.0f;
            if (s.sinceTrigger >= 0.0f) t = duration > 0.0f ? Clamp01(s.sinceTrigger / duration) : 1.0f;
            if (!m.parameter.empty() && value > 0.0f) t = std::max(t, Clamp01(value));
            // Multiplying lets several shrinks combine: two at t = 0.5 leave a scale of 0.25.
            scale_ *= 1.0f - t;
            break;
        }
        }
    }
}

}  // namespace Lumora
