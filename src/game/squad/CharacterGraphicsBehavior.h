#pragma once

#include "core/tween/TweenCase.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <string>

namespace Lumora {

class AnimationCurve;
class Animator;
class MeshRenderer;
template <class T>
class FieldBuilder;

// The visual side of a humanoid character or an enemy: it turns calls into animation
// parameters ("Shooting", "Movement Speed", "Shooting Animation Speed", triggers "Impact" and
// "Dying", the "minigun_pose" clip slot, layer weights), material values (the red hit flash in
// "_EmissionColor", the grey death tint) and the short recoil of the figure node. It holds no
// game state. Sits on the figure node, which the recoil moves.
//
// Authored: animator (Animator), characterRenderer (MeshRenderer), defaultPose (clip name).
class CharacterGraphicsBehavior : public Component {
public:
    static constexpr const char* SHOOTING_BOOL = "Shooting";
    static constexpr const char* MOVEMENT_SPEED_FLOAT = "Movement Speed";
    static constexpr const char* SHOOTING_ANIMATION_SPEED_FLOAT = "Shooting Animation Speed";
    static constexpr const char* IMPACT_TRIGGER = "Impact";
    static constexpr const char* DYING_TRIGGER = "Dying";
    static constexpr const char* POSE_CLIP_SLOT = "minigun_pose";
    static constexpr const char* EMISSION_COLOR = "_EmissionColor";
    static constexpr const char* REVERSABLE_BOUNCE = "Reversable Bounce";
    static constexpr float kRedFlashSeconds = 0.15f;

    CharacterGraphicsBehavior() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<CharacterGraphicsBehavior>& fields);

    // Every upper layer (index 1 on) back to weight 1, undoing PlayDyingAnimation for a reused figure.
    void Init();
    void EnableMovingAnimation();
    void DisableMovingAnimation();
    void StartShootingAnimation();
    void StopShootingAnimation();
    void SetShootingAnimationSpeed(float value);
    float GetShootingAnimationSpeed() const;
    // The aiming pose clip; an empty name puts defaultPose in the slot.
    void SetShootingPose(const std::string& pose);
    void PlayShootingImpactAnimation();
    // The figure moves back by up to `distance` along local z as `easing` shapes it and is back at
    // rest after `duration` s. Recoils do not stack: a call during a running one does nothing.
    void DoShootingImpact(float distance, float duration, const AnimationCurve& easing);
    // "_EmissionColor" pulses to red and back over 0.15 s, then is cleared; a call during a
    // running flash does nothing.
    void DoRedOverlayColor();
    // The grey tint of a dead figure.
    void DoDeathOverlayColor();
    // Trigger "Dying"; upper layers to weight 0 (the base layer plays the fall).
    void PlayDyingAnimation();

    Animator* GetAnimator() const { return animator_.Get(); }
    MeshRenderer* GetRenderer() const { return characterRenderer_.Get(); }
    bool IsFlashing() const { return overlayCase_.IsActive(); }
    bool IsRecoiling() const { return shootingImpactCase_.IsActive(); }

protected:
    void OnDestroy() override;

private:
    void SetUpperLayersWeight(float weight);

    Ref<Animator> animator_;
    Ref<MeshRenderer> characterRenderer_;
    std::string defaultPose_;
    TweenCase overlayCase_;
    TweenCase shootingImpactCase_;
};

}  // namespace Lumora
