/*
 * Drives a figure's animator, material and local position, holding only references and two tween
 * handles. A call that finds no animator or renderer does nothing, so a figure lacking one of them
 * still accepts the calls. The recoil and the red flash use their tween handle as a lock: while it
 * is active a new call returns, and the completion callback writes the resting value. Init and
 * PlayDyingAnimation set the same upper layer weights in opposite directions, so a figure that has
 * played its fall needs Init before it is used again.
 */
#include "game/squad/CharacterGraphicsBehavior.h"

#include "core/tween/AnimationCurve.h"
#include "core/tween/Ease.h"
#include "core/tween/Tween.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void CharacterGraphicsBehavior::Describe(FieldBuilder<CharacterGraphicsBehavior>& fields) {
    fields.Field("animator", &CharacterGraphicsBehavior::animator_)
        .Field("characterRenderer", &CharacterGraphicsBehavior::characterRenderer_)
        .Field("defaultPose", &CharacterGraphicsBehavior::defaultPose_);
}

void CharacterGraphicsBehavior::Init() { SetUpperLayersWeight(1.0f); }

void CharacterGraphicsBehavior::EnableMovingAnimation() {
    if (Animator* animator = animator_.Get()) animator->SetFloat(MOVEMENT_SPEED_FLOAT, 1.0f);
}

void CharacterGraphicsBehavior::DisableMovingAnimation() {
    if (Animator* animator = animator_.Get()) animator->SetFloat(MOVEMENT_SPEED_FLOAT, 0.0f);
}

void CharacterGraphicsBehavior::StartShootingAnimation() {
    if (Animator* animator = animator_.Get()) animator->SetBool(SHOOTING_BOOL, true);
}

void CharacterGraphicsBehavior::StopShootingAnimation() {
    if (Animator* animator = animator_.Get()) animator->SetBool(SHOOTING_BOOL, false);
}

void CharacterGraphicsBehavior::SetShootingAnimationSpeed(float value) {
    if (Animator* animator = animator_.Get()) animator->SetFloat(SHOOTING_ANIMATION_SPEED_FLOAT, value);
}

float CharacterGraphicsBehavior::GetShootingAnimationSpeed() const {
    Animator* animator = animator_.Get();
    return animator ? animator->GetFloat(SHOOTING_ANIMATION_SPEED_FLOAT) : 0.0f;
}

void CharacterGraphicsBehavior::SetShootingPose(const std::string& pose) {
    if (Animator* animator = animator_.Get()) animator->OverrideClip(POSE_CLIP_SLOT, pose.empty() ? defaultPose_ : pose);
}

void CharacterGraphicsBehavior::PlayShootingImpactAnimation() {
    if (Animator* animator = animator_.Get()) animator->SetTrigger(IMPACT_TRIGGER);
}

void CharacterGraphicsBehavior::DoShootingImpact(float distance, float duration, const AnimationCurve& easing) {
    // The rest position is read from the live transform, so a recoil started during another would
    // take a displaced point for rest and the figure would creep away from its place.
    if (shootingImpactCase_.IsActive()) return;
    Transform& figure = GetTransform();
    const Vec3 rest = figure.GetLocalPosition();
    // With rest z at 0 and a distance of 0.2 the tween aims at -0.2. A curve may bring the figure
    // back before the end; with linear easing it reaches -0.2 and the completion callback returns
    // it to 0.
    shootingImpactCase_ = Tween::DOLocalMoveZ(figure, rest.z - distance, duration);
    // An empty curve would be refused with an error on every shot; linear is the sane reading.
    if (!easing.IsEmpty()) shootingImpactCase_.SetCurveEasing(easing);
    Ref<GameObject> owner(&GetGameObject());
    shootingImpactCase_.OnComplete([owner, rest] {
        if (GameObject* object = owner.Get()) object->GetTransform().SetLocalPosition(rest);
    });
}

void CharacterGraphicsBehavior::DoRedOverlayColor() {
    if (overlayCase_.IsActive()) return;
    MeshRenderer* renderer = characterRenderer_.Get();
    if (!renderer) return;
    Ref<MeshRenderer> rendererRef(renderer);
    overlayCase_ = Tween::DOColor(*renderer, EMISSION_COLOR, Color(1.0f, 0.0f, 0.0f, 1.0f), kRedFlashSeconds)
                       .SetCustomEasing(Ease::GetCustomEasingFunction(REVERSABLE_BOUNCE))
                       .OnComplete([rendererRef] {
                           // Written outright, so no red remains whatever value the easing ends
                           // on.
                           if (MeshRenderer* r = rendererRef.Get()) r->GetMaterial().SetColor(EMISSION_COLOR, Color(0.0f, 0.0f, 0.0f, 0.0f));
                       });
}

void CharacterGraphicsBehavior::DoDeathOverlayColor() {
    MeshRenderer* renderer = characterRenderer_.Get();
    if (!renderer) return;
    Material& material = renderer->GetMaterial();
    const Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    material.SetColor("_RampMax", grey);
    material.SetColor("_RampMin", grey);
    // The float and the keyword are switched off together so that the material's property and its
    // shader variant agree.
    material.SetFloat("_RimOn", 0.0f);
    material.DisableKeyword("RIM_ON");
}

void CharacterGraphicsBehavior::PlayDyingAnimation() {
    if (Animator* animator = animator_.Get()) animator->SetTrigger(DYING_TRIGGER);
    Log::Info("-----------");
    SetUpperLayersWeight(0.0f);
}

void CharacterGraphicsBehavior::SetUpperLayersWeight(float weight) {
    Animator* animator = animator_.Get();
    if (!animator) return;
    // Starts at 1 so that the base layer keeps its weight; with three layers, 1 and 2 are set.
    for (int layer = 1; layer < animator->GetLayerCount(); ++layer) animator->SetLayerWeight(layer, weight);
}

void CharacterGraphicsBehavior::OnDestroy() {
    // Keeps both tweens from writing to the transform and material once this component is going
    // away.
    overlayCase_.Kill();
    shootingImpactCase_.Kill();
}

}  // namespace Lumora
