/*
 * Plays a chain of timed steps, each started by the end of the one before: a delay while the text
 * leans, the straightening, a second delay, then Finish. Each step keeps its handle in a member,
 * so Reset can stop the chain wherever it stands, and Activate does so before it starts a new one.
 */
#include "game/squad/FloatingTextHitBehavior.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/time/Random.h"
#include "platform/ui/Text.h"

#include <utility>

namespace Lumora {

void FloatingTextHitBehavior::Describe(FieldBuilder<FloatingTextHitBehavior>& fields) {
    DescribeBase(fields);
    fields.Field("floatingText", &FloatingTextHitBehavior::floatingText_)
        .Field("delay", &FloatingTextHitBehavior::delay_)
        .Field("disableDelay", &FloatingTextHitBehavior::disableDelay_)
        .Field("startScale", &FloatingTextHitBehavior::startScale_)
        .Field("time", &FloatingTextHitBehavior::time_)
        .Field("easing", &FloatingTextHitBehavior::easing_)
        .Field("scaleTime", &FloatingTextHitBehavior::scaleTime_)
        .Field("scaleEasing", &FloatingTextHitBehavior::scaleEasing_);
}

void FloatingTextHitBehavior::Awake() {
    defaultScale_ = GetTransform().GetLocalScale();
    // One label, named by either field.
    if (!floatingText_) floatingText_ = textRef_;
    // After both lines the two fields name the same label if only one was authored, and stay as
    // they are if both were; Activate then writes to floatingText_.
    if (!textRef_) textRef_ = floatingText_;
}

void FloatingTextHitBehavior::Activate(std::string text, float scaleMultiplier, const Color& color) {
    Reset();
    if (Text* label = floatingText_.Get()) {
        label->SetText(std::move(text));
        label->SetColor(color);
    }
    Transform& transform = GetTransform();
    // The multiplier affects only the starting size: with a template scale of 1, startScale 2 and
    // multiplier 1.5 the text appears at 3, and Straighten still shrinks it to 1.
    transform.SetLocalScale(defaultScale_ * (startScale_ * scaleMultiplier));
    const bool right = GetWorld().GetRandom().Value() >= 0.5f;
    transform.SetLocalEulerAngles({kTilt, 0.0f, right ? kLean : -kLean});

    const Ref<FloatingTextHitBehavior> self(this);
    delayCase_ = Tween::DelayedCall(delay_, [self] {
        if (FloatingTextHitBehavior* hit = self.Get()) hit->Straighten();
    });
}

void FloatingTextHitBehavior::Straighten() {
    Transform& transform = GetTransform();
    const Ref<FloatingTextHitBehavior> self(this);
    scaleCase_ = Tween::DOScale(transform, defaultScale_, scaleTime_).SetEasing(scaleEasing_);
    // Scale and rotation run together, but only the end of the rotation leads on to the last
    // delay. The text therefore stays for delay + time + disableDelay, whatever scaleTime is: 0.2
    // + 0.3 + 0.5 gives 1 s.
    rotateCase_ = Tween::DOLocalRotate(transform, Vec3{kTilt, 0.0f, 0.0f}, time_).SetEasing(easing_).OnComplete([self] {
        FloatingTextHitBehavior* hit = self.Get();
        if (!hit) return;
        hit->disableCase_ = Tween::DelayedCall(hit->disableDelay_, [self] {
            if (FloatingTextHitBehavior* done = self.Get()) done->Finish();
        });
    });
}

void FloatingTextHitBehavior::Finish() {
    // Deactivated first, so listeners of the complete event find the object already inactive.
    GetGameObject().SetActive(false);
    InvokeCompleteEvent();
}

// The scale has its own duration and may outlast the rotation, so it is checked as well.
bool FloatingTextHitBehavior::IsAnimating() const {
    return delayCase_.IsActive() || rotateCase_.IsActive() || scaleCase_.IsActive() || disableCase_.IsActive();
}

void FloatingTextHitBehavior::Reset() {
    TweenExtensions::KillActive(delayCase_);
    TweenExtensions::KillActive(rotateCase_);
    TweenExtensions::KillActive(scaleCase_);
    TweenExtensions::KillActive(disableCase_);
}

}  // namespace Lumora
