/*
 * Runs a destructible road block from Init, through hits, to Clear. Both GetHit overloads and
 * Destroy end in Hit, which either plays the hit feedback or breaks the block, raises the
 * destroyed event and throws the drops. When a destruction particle exists, Update polls it and
 * clears the block once it has died; otherwise Hit clears it at once. The record passed to Init is
 * borrowed, not copied, and later supplies the drops and the getters, so it must outlive its use
 * here.
 */
#include "game/track/ObstacleBehavior.h"

#include "core/audio/AudioController.h"
#include "core/haptics/Haptic.h"
#include "core/particles/ParticlesController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "game/records/GameplayState.h"
#include "game/records/LevelElementData.h"
#include "game/squad/CharacterBehavior.h"
#include "game/track/Drop.h"
#include "game/track/IDropableItem.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/render/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"

#include <cmath>

namespace Lumora {
namespace {

// An invalid clip is skipped, so a sound that is not set up costs only silence.
void PlayClip(const AudioClip& clip, float volume) {
    if (clip.IsValid()) AudioController::PlaySound(clip, volume);
}

}  // namespace

void ObstacleBehavior::Describe(FieldBuilder<ObstacleBehavior>& fields) {
    fields.Field("hitParticleName", &ObstacleBehavior::hitParticleName_)
        .Field("autoPickUpDelay", &ObstacleBehavior::autoPickUpDelay_)
        .Field("healthText", &ObstacleBehavior::healthText_)
        .Field("destructionParticle", &ObstacleBehavior::destructionParticle_)
        .Field("obstacleCollider", &ObstacleBehavior::obstacleCollider_)
        .Field("visuals", &ObstacleBehavior::visuals_)
        .Field("animator", &ObstacleBehavior::animator_)
        .Field("meshRenderer", &ObstacleBehavior::meshRenderer_)
        .Field("dropFallingStyle", &ObstacleBehavior::dropFallingStyle_);
}

// A null record fails the cast just like one of the wrong kind. In both cases the previous record,
// health and position stay as they were, because nothing is written before the check.
void ObstacleBehavior::Init(const AbstractLevelData* data) {
    const auto* obstacleData = dynamic_cast<const ObstacleLevelData*>(data);
    if (!obstacleData) {
        Log::Error("You are trying to init Obstaclebehavior with the wrong data!");
        return;
    }
    levelData_ = obstacleData;
    GetTransform().SetPosition(obstacleData->GetPosition());
    health_ = static_cast<float>(obstacleData->GetHealth());
    brokenByShot_ = false;
    UpdateText();
    if (Collider* collider = obstacleCollider_.Get()) collider->SetEnabled(true);
    RegisterMovement();
    // The cached speed and the animator parameter are zeroed together. FixedUpdate compares
    // against the cache alone, so resetting only one would leave the animator out of step.
    rotationSpeed_ = 0.0f;
    if (Animator* animator = animator_.Get()) animator->SetFloat(ROLLING_SPEED, 0.0f);
}

// Rounds up, so a block that survives with a fraction of a point never reads 0: 2.3 shows as 3 and
// 0.4 as 1.
void ObstacleBehavior::UpdateText() {
    if (Text* text = healthText_.Get()) text->SetText(std::to_string(static_cast<long long>(std::ceil(health_))));
}

// Only stores the wanted rolling speed, a fifth of the move speed (10 gives 2); FixedUpdate passes
// it to the animator.
void ObstacleBehavior::SetMoveSpeed(bool isMoving, float moveSpeed) {
    OppositeMover::SetMoveSpeed(isMoving, moveSpeed);
    desiredRotationSpeed_ = isMoving ? moveSpeed / 5.0f : 0.0f;
}

// Outside active gameplay the target is 0 while the wanted speed is kept, so rolling resumes by
// itself when play goes on.
void ObstacleBehavior::FixedUpdate() {
    OppositeMover::FixedUpdate();
    // The animator parameter is written only when the value changes.
    const float target = GameplayState::IsActive() ? desiredRotationSpeed_ : 0.0f;
    if (rotationSpeed_ == target) return;
    rotationSpeed_ = target;
    if (Animator* animator = animator_.Get()) animator->SetFloat(ROLLING_SPEED, rotationSpeed_);
}

// Passes no collector, so drops from a shot block are thrown but not picked up automatically.
void ObstacleBehavior::GetHit(float damage, const Vec3& hitPoint, float /*gunModifier*/) {
    Hit(damage, hitPoint, nullptr, true);
}

void ObstacleBehavior::GetHit(float damage, const Vec3& hitPoint, CharacterBehavior* character) {
    Hit(damage, hitPoint, character, false);
}

// Shared path of all damage. The health check at the top also makes later hits and a second
// Destroy harmless, so the event, the sound and the drops cannot repeat until Init restores the
// health.
void ObstacleBehavior::Hit(float damage, const Vec3& hitPoint, CharacterBehavior* character, bool shot) {
    // An obstacle breaks once.
    if (health_ <= 0.0f) return;
    health_ -= damage;
    PlayClip(AudioController::GetAudioClips().objectHit, 1.0f);

    if (health_ > 0.0f) {
        const auto bounce = Ease::GetCustomEasingFunction(REVERSABLE_BOUNCE);
        // A running pulse is left to finish, so rapid hits neither restart nor stack the scaling;
        // the colour flash below follows the same rule.
        if (!TweenExtensions::ExistsAndActive(bounceCase_)) {
            if (GameObject* visuals = visuals_.Get()) {
                // The callback holds a Ref and looks it up again, since the object may be gone by
                // the time the tween completes.
                Ref<GameObject> visualsRef(visuals);
                bounceCase_ = Tween::DOScale(visuals->GetTransform(), kPulseScale, kPulseTime)
                                  .SetCustomEasing(bounce)
                                  .OnComplete([visualsRef] {
                                      if (GameObject* v = visualsRef.Get()) v->GetTransform().SetLocalScale(Vec3::One());
                                  });
            }
        }
        if (!TweenExtensions::ExistsAndActive(overlayCase_)) {
            if (MeshRenderer* renderer = meshRenderer_.Get()) {
                Ref<MeshRenderer> rendererRef(renderer);
                overlayCase_ = Tween::DOColor(*renderer, EMISSION_COLOR, Color::Red(), kPulseTime)
                                   .SetCustomEasing(bounce)
                                   .OnComplete([rendererRef] {
                                       if (MeshRenderer* r = rendererRef.Get()) {
                                           r->GetMaterial().SetColor(EMISSION_COLOR, Color::Clear());
                                       }
                                   });
            }
        }
        if (!hitParticleName_.empty() && ParticlesController::HasParticle(hitParticleName_)) {
            ParticlesController::PlayParticle(hitParticleName_).SetPosition(hitPoint);
        }
        UpdateText();
        return;
    }

    // Destroyed. The label keeps its last value.
    brokenByShot_ = shot;
    // The collider goes off and the shot flag is set before the event, so listeners already see
    // the block in its broken state.
    if (Collider* collider = obstacleCollider_.Get()) collider->SetEnabled(false);
    OnObstacleDestroyed().Invoke(*this);
    if (ParticleSystem* particle = destructionParticle_.Get()) {
        // Only the visuals are hidden here; the block's own object stays active until Update sees
        // the particle end.
        if (GameObject* visuals = visuals_.Get()) visuals->SetActive(false);
        particle->Play();
        particlePlaying_ = true;
    } else {
        // Must come before ThrowDrops: Clear kills pending pick-ups, and would cancel the ones
        // scheduled below if it ran after them.
        Clear();
    }
    PlayClip(AudioController::GetAudioClips().obstcleDestroyed, 0.4f);
    Haptic::Play(Haptic::HAPTIC_LIGHT);
    ThrowDrops(character);
}

// Throws the record's number of drops, each carrying the full amount: a count of 3 and a value of
// 5.8 give three drops of 5. A count of 0 throws nothing.
void ObstacleBehavior::ThrowDrops(CharacterBehavior* character) {
    if (!levelData_ || levelData_->GetDropType() == DropableItemType::None) return;
    // Only the automatic pick-ups are kept for Clear to kill: the throws themselves must run
    // their course even when the obstacle is cleared before the drops land.
    TweenExtensions::KillActive(dropTweenCollection_);
    dropTweenCollection_.clear();
    DropData dropData;
    dropData.dropType = levelData_->GetDropType();
    dropData.currencyType = levelData_->GetDropCurrencyType();
    dropData.amount = static_cast<int32_t>(levelData_->GetDropItemValue());  // the fraction is dropped
    const Vec3 position = GetTransform().GetPosition();
    Ref<CharacterBehavior> collector(character);
    for (int32_t i = 0; i < levelData_->GetDropItemsCount(); ++i) {
        GameObject* object = Drop::DropItem(dropData, position, Vec3(), dropFallingStyle_, -1.0f, false);
        // The drop has been thrown by now; without a collector it just gets no timed pick-up.
        if (!object || !character) continue;
        Ref<GameObject> dropped(object);
        TweenCase pick = Tween::DelayedCall(autoPickUpDelay_, [dropped, collector] {
            GameObject* drop = dropped.Get();
            CharacterBehavior* who = collector.Get();
            // By the time the delay ends the drop or the collector may be destroyed, or the drop
            // already deactivated; then nothing is picked.
            if (!drop || !who || !drop->IsActiveSelf()) return;
            if (auto* item = drop->GetComponent<IDropableItem>()) item->Pick(who, true);
        });
        if (!pick.IsEmpty()) dropTweenCollection_.push_back(pick);
    }
}

// One point more than the remaining health always takes it below zero: 12 left means 13 damage and
// a result of -1. The usual Hit path follows, with the character as collector.
void ObstacleBehavior::Destroy(CharacterBehavior* character) {
    GetHit(health_ + 1.0f, GetTransform().GetPosition(), character);
}

void ObstacleBehavior::Update() {
    if (!particlePlaying_) return;
    ParticleSystem* particle = destructionParticle_.Get();
    // A particle that has been destroyed counts as finished, otherwise the block would never be
    // cleared.
    if (!particle || !particle->IsAlive()) OnParticleDisabled();
}

void ObstacleBehavior::OnParticleDisabled() {
    // Lowered before Clear so that Clear does not stop a particle that has already ended.
    particlePlaying_ = false;
    Clear();
}

void ObstacleBehavior::KillTweens() {
    TweenExtensions::KillActive(overlayCase_);
    TweenExtensions::KillActive(bounceCase_);
    TweenExtensions::KillActive(dropTweenCollection_);
    dropTweenCollection_.clear();
}

void ObstacleBehavior::Clear() {
    KillTweens();
    // The tweens are killed even for a destroyed object, but its scene objects are no longer
    // touched.
    if (IsDestroyed()) return;
    GetGameObject().SetActive(false);
    if (GameObject* visuals = visuals_.Get()) {
        visuals->SetActive(true);
        // Killing a pulse halfway can leave the block enlarged or tinted, so scale and emission
        // are put back here for the next use.
        visuals->GetTransform().SetLocalScale(Vec3::One());
    }
    if (MeshRenderer* renderer = meshRenderer_.Get()) renderer->GetMaterial().SetColor(EMISSION_COLOR, Color::Clear());
    if (particlePlaying_) {
        particlePlaying_ = false;
        if (ParticleSystem* particle = destructionParticle_.Get()) particle->Stop(true);
    }
    RemoveMover();
}

// Final teardown: unlike Clear it leaves visuals and particle alone, and only cuts the links that
// could still call into this object, its tweens and the mover registration.
void ObstacleBehavior::OnDestroy() {
    TweenExtensions::KillActive(overlayCase_);
    TweenExtensions::KillActive(bounceCase_);
    TweenExtensions::KillActive(dropTweenCollection_);
    RemoveMover();
}

// Read from the record, so it keeps the starting value while health_ falls.
int ObstacleBehavior::GetMaxHealth() const { return levelData_ ? levelData_->GetHealth() : 0; }

float ObstacleBehavior::GetBoosterHeight() const { return levelData_ ? levelData_->GetBoosterHeight() : 0.0f; }

DropableItemType ObstacleBehavior::GetDropType() const {
    return levelData_ ? levelData_->GetDropType() : DropableItemType::None;
}

float ObstacleBehavior::GetDropItemValue() const { return levelData_ ? levelData_->GetDropItemValue() : 0.0f; }

}  // namespace Lumora
