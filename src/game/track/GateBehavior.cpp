/*
 * Runs a gate on the road from placement to removal. Init places and arms it, bullets only make it
 * bounce, and the first squad member to enter its trigger applies it to the player and raises
 * onPickedUp_. The base Apply supplies just the disappearance, a particle and a shrink. Both the
 * end of the shrink and the end of the particle lead to Clear, which isInited_ lets through once
 * per Init, so the earlier one removes the gate.
 */
#include "game/track/GateBehavior.h"

#include "core/audio/AudioController.h"
#include "core/particles/ParticlesController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "game/records/LevelElementData.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void GateBehavior::Init(const AbstractLevelData* data) {
    const auto* gateData = dynamic_cast<const GateLevelData*>(data);
    // The cast also gives null for null data, so a missing record ends here too.
    if (!gateData) {
        data_ = nullptr;
        Log::Error("You are trying to init GateBehavior with the wrong data!");
        return;
    }
    data_ = gateData;
    GetTransform().SetPosition(gateData->GetPosition());
    RegisterMovement();
    isInited_ = true;
    canBePickedUp_ = true;
    // Called last, so the derived set-up sees the gate already placed, registered and pickable.
    OnInit(*gateData);
}

// Damage and gun modifier are ignored: a hit gives a particle, a sound and a bounce, and cannot
// break the gate.
void GateBehavior::GetHit(float /*damage*/, const Vec3& hitPoint, float /*gunModifier*/) {
    // A missing hit particle is a content gap, not worth an error on every bullet.
    if (ParticlesController::HasParticle(PARTICLE_HIT_NAME)) {
        ParticlesController::PlayParticle(PARTICLE_HIT_NAME).SetPosition(hitPoint);
    }
    if (const AudioClip& clip = AudioController::GetAudioClips().objectHit; clip.IsValid()) {
        AudioController::PlaySound(clip, 1.0f, 1.0f, AudioController::kBurstSoundSpacing);
    }
    // A running bounce is not restarted, so rapid fire does not keep resetting the scale
    // animation.
    if (TweenExtensions::ExistsAndActive(bounceCase_)) return;
    GameObject* visuals = bouncableVisuals_.Get();
    if (!visuals) return;
    // The callback holds a Ref and checks it, since the visuals may be gone when the tween ends.
    Ref<GameObject> visualsRef(visuals);
    bounceCase_ = Tween::DOScale(visuals->GetTransform(), kBounceScale, kBounceTime)
                      .SetCustomEasing(Ease::GetCustomEasingFunction(REVERSABLE_BOUNCE))
                      .OnComplete([visualsRef] {
                          if (GameObject* v = visualsRef.Get()) v->GetTransform().SetLocalScale(Vec3::One());
                      });
}

bool GateBehavior::IsBouncing() const { return TweenExtensions::ExistsAndActive(bounceCase_); }

void GateBehavior::OnTriggerEnter(Collider& other) {
    if (!canBePickedUp_ || !isInited_) return;
    auto* character = other.GetGameObject().GetComponent<CharacterBehavior>();
    PlayerBehavior* player = character ? character->GetPlayer() : nullptr;
    if (!player) return;
    // Not pickable from here on even outside a row, so two members entering in the same step
    // apply the gate once.
    canBePickedUp_ = false;
    Apply(*player);
    // Raised after the effect. Apply may already have cleared the gate by then, for instance when
    // it has no particle.
    onPickedUp_.Invoke(*this);
}

void GateBehavior::Apply(PlayerBehavior& /*player*/) {
    if (!gatePickUpParticle_.Get()) {
        Clear();
        return;
    }
    PlayParticle();
    if (GameObject* visuals = gateVisuals_.Get()) {
        shrinkCase_ = Tween::DOScale(visuals->GetTransform(), Vec3(), kShrinkTime)
                          .SetCustomEasing(Ease::GetCustomEasingFunction(BACK_IN_MIDDLE))
                          .OnComplete([self = Ref<GateBehavior>(this)] {
                              if (GateBehavior* gate = self.Get()) gate->Clear();
                          });
    } else {
        Clear();
    }
    if (Collider* collider = gateCollider_.Get()) collider->SetEnabled(false);
}

void GateBehavior::PlayParticle() {
    ParticleSystem* particle = gatePickUpParticle_.Get();
    if (!particle) return;
    particle->Play();
    // Lets Update tell a particle that has finished from one that was never started.
    particlePlaying_ = true;
}

void GateBehavior::PlayGateSound(bool positive) {
    const AudioClips& clips = AudioController::GetAudioClips();
    const AudioClip& clip = positive ? clips.buff : clips.debuff;
    if (clip.IsValid()) AudioController::PlaySound(clip, 1.0f, 1.0f, 0.0f);
}

void GateBehavior::Update() {
    if (!particlePlaying_) return;
    ParticleSystem* particle = gatePickUpParticle_.Get();
    // A particle that no longer exists counts as finished, so the gate is still cleared.
    if (particle && particle->IsAlive()) return;
    particlePlaying_ = false;
    Clear();
}

void GateBehavior::KillTweens() {
    TweenExtensions::KillActive(bounceCase_);
    TweenExtensions::KillActive(shrinkCase_);
}

void GateBehavior::Clear() {
    if (!isInited_) return;
    // Dropped before the clean-up, so a nested or later Clear returns at once.
    isInited_ = false;
    KillTweens();
    if (particlePlaying_) {
        particlePlaying_ = false;
        if (ParticleSystem* particle = gatePickUpParticle_.Get()) particle->Stop(true);
    }
    GetGameObject().SetActive(false);
    // Init does not restore the collider or the scales, so they are put back here for the next
    // use; a shrunk gate would otherwise return at the scale where its tween stopped.
    if (Collider* collider = gateCollider_.Get()) collider->SetEnabled(true);
    if (GameObject* visuals = gateVisuals_.Get()) visuals->GetTransform().SetLocalScale(Vec3::One());
    if (GameObject* visuals = bouncableVisuals_.Get()) visuals->GetTransform().SetLocalScale(Vec3::One());
    RemoveMover();
}

void GateBehavior::OnDestroy() {
    KillTweens();
    RemoveMover();
}

// Reads the record's z, not the transform's current one; without a record it is 0.
float GateBehavior::GetPosZ() const { return data_ ? data_->GetPosition().z : 0.0f; }

}  // namespace Lumora
