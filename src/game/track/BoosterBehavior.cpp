/*
 * Takes a booster from placement through pick-up to removal. A free booster is picked up by touch;
 * one linked to an obstacle is closed to touch until the obstacle is destroyed, then either opens
 * or flies to the first character. Both ways end in PickUpBooster, which applies the effect and
 * shrinks the visuals. Clear finishes the cycle, called by the shrink, by the end of the particle
 * or from outside, and isInited_ lets only the first of these calls do the work.
 */
#include "game/track/BoosterBehavior.h"

#include "core/audio/AudioController.h"
#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "game/records/LevelElementData.h"
#include "game/squad/CharacterBehavior.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace Lumora {

void BoosterBehavior::Init(const AbstractLevelData* data) {
    const auto* boosterData = dynamic_cast<const BoosterLevelData*>(data);
    if (!boosterData) {
        boosterData_ = nullptr;
        Log::Error("You are trying to init BoosterBehavior with the wrong data!");
        return;
    }
    boosterData_ = boosterData;
    // Sets the whole position, including the height, so LinkToObstacle has to come after Init for
    // its height to last.
    GetTransform().SetPosition(boosterData->GetPosition());
    OnInit(*boosterData);
    RegisterMovement();
    isInited_ = true;
    if (GameObject* visuals = visuals_.Get()) visuals->GetTransform().SetLocalScale(Vec3::One());
    canBePickedUp_ = true;
}

// A link that already exists keeps the collider off, so Init does not open a booster its obstacle
// still guards.
void BoosterBehavior::OnInit(const BoosterLevelData& /*data*/) { SetColliderEnabled(!linkedObstacle_.Get()); }

void BoosterBehavior::SetColliderEnabled(bool enabled) {
    if (Collider* collider = boosterCollider_.Get()) collider->SetEnabled(enabled);
}

void BoosterBehavior::LinkToObstacle(ObstacleBehavior& obstacle) {
    linkedObstacle_ = Ref<ObstacleBehavior>(&obstacle);
    SetColliderEnabled(false);
    Vec3 position = GetTransform().GetPosition();
    position.y = obstacle.GetBoosterHeight();
    GetTransform().SetPosition(position);
    // One subscription however often it is linked.
    if (!subscribed_) {
        // The event is shared by all obstacles and the handler holds a bare this, so Clear and
        // OnDestroy must both unsubscribe.
        obstacleListener_ = ObstacleBehavior::OnObstacleDestroyed().AddListener(
            [this](IObstacle& destroyed) { OnObstacleDestroyed(destroyed); });
        subscribed_ = true;
    }
}

void BoosterBehavior::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    ObstacleBehavior::OnObstacleDestroyed().RemoveListener(obstacleListener_);
}

void BoosterBehavior::OnObstacleDestroyed(IObstacle& obstacle) {
    // The event arrives for every destroyed obstacle; only the linked one matters.
    if (&obstacle != linkedObstacle_.Get()) return;
    Unsubscribe();
    linkedObstacle_.Reset();
    if (!applyOnObstacleDestroyed_) {
        SetColliderEnabled(true);
        return;
    }
    PlayerBehavior* player = PlayerBehavior::Instance();
    CharacterBehavior* first = player ? player->GetFirstCharacter() : nullptr;
    // Nobody to fly to: it stays, untouchable, until the level clears it.
    if (!first) return;
    FlyTo(*first);
}

void BoosterBehavior::FlyTo(CharacterBehavior& character) {
    const Vec3 start = GetTransform().GetPosition();
    // Fixed at the start from the distance then: at a speed of 10, a gap of 5 takes 0.5 s, even if
    // the character moves away meanwhile.
    const float duration = (character.GetTransform().GetPosition() - start).Length() / kFlightSpeed;
    Ref<CharacterBehavior> target(&character);
    Ref<BoosterBehavior> self(this);
    // Shared, so the last known place survives from one update to the next.
    auto lastTarget = std::make_shared<Vec3>(character.GetTransform().GetPosition());
    floatTweenCase_ = Tween::DoFloat(0.0f, 1.0f, duration, [self, target, start, lastTarget](float t) {
                          BoosterBehavior* booster = self.Get();
                          if (!booster) return;
                          // Homes in on the character while it moves; a character gone keeps its last place.
                          if (CharacterBehavior* c = target.Get()) *lastTarget = c->GetTransform().GetPosition();
                          const float k = std::clamp(t, 0.0f, 1.0f);
                          // Worked out from the fixed start, not the present position, so track
                          // movement in between does not add up. Halfway from z 20 to a character
                          // at z 10 gives 15; if the character is then at 8, it gives 14.
                          booster->GetTransform().SetPosition(start + (*lastTarget - start) * k);
                      })
                          .SetEasing(Ease::SineIn)
                          .OnComplete([self] {
                              BoosterBehavior* booster = self.Get();
                              PlayerBehavior* player = PlayerBehavior::Instance();
                              // Clear resets isInited_, so a booster removed during its flight
                              // applies nothing.
                              if (booster && booster->isInited_ && player) {
                                  booster->PickUpBooster(*player);
                              }
                          });
}

bool BoosterBehavior::IsFlying() const { return TweenExtensions::ExistsAndActive(floatTweenCase_); }

void BoosterBehavior::OnTriggerEnter(Collider& other) {
    if (!canBePickedUp_ || !isInited_) return;
    auto* character = other.GetGameObject().GetComponent<CharacterBehavior>();
    PlayerBehavior* player = character ? character->GetPlayer() : nullptr;
    if (!player) return;
    PickUpBooster(*player);
    // A booster that flew to the squad calls PickUpBooster directly and does not raise this event.
    onPickedUp_.Invoke(*this);
}

void BoosterBehavior::PickUpBooster(PlayerBehavior& player) {
    // Taken once, even by two members in the same step or outside a row.
    canBePickedUp_ = false;
    Apply(player);
    if (ParticleSystem* particle = pickUpParticle_.Get()) {
        particle->Play();
        particlePlaying_ = true;
    }
    if (GameObject* visuals = visuals_.Get()) {
        shrinkCase_ = Tween::DOScale(visuals->GetTransform(), Vec3(), kShrinkTime)
                          .SetCustomEasing(Ease::GetCustomEasingFunction(BACK_IN_MIDDLE))
                          .OnComplete([self = Ref<BoosterBehavior>(this)] {
                              // The reference is weak because the booster may be destroyed before
                              // the shrink ends.
                              if (BoosterBehavior* booster = self.Get()) booster->Clear();
                          });
    } else {
        Clear();
    }
    // Clear may have run already, but it leaves boosterData_ set, so the sound can still be
    // chosen.
    PlayBoosterSound();
}

void BoosterBehavior::PlayBoosterSound() {
    bool negative = false;
    // Relies on the order of BoosterType: types up to GiveWeapon count as gains without a look at
    // their operation. For later types, Minus and Divide play the debuff sound.
    if (boosterData_ && static_cast<int32_t>(boosterData_->GetBoosterType()) > static_cast<int32_t>(BoosterType::GiveWeapon)) {
        const OperationType operation = boosterData_->GetOperationType();
        negative = operation == OperationType::Minus || operation == OperationType::Divide;
    }
    const AudioClips& clips = AudioController::GetAudioClips();
    const AudioClip& clip = negative ? clips.debuff : clips.buff;
    if (clip.IsValid()) AudioController::PlaySound(clip, 1.0f, 1.0f);
}

void BoosterBehavior::Update() {
    if (!particlePlaying_) return;
    ParticleSystem* particle = pickUpParticle_.Get();
    // A particle system that no longer exists counts as finished, so the booster is still cleared.
    if (particle && particle->IsAlive()) return;
    particlePlaying_ = false;
    Clear();
}

void BoosterBehavior::KillTweens() {
    TweenExtensions::KillActive(floatTweenCase_);
    TweenExtensions::KillActive(shrinkCase_);
}

void BoosterBehavior::Clear() {
    // Makes repeated calls harmless: the shrink and the particle can both ask for the same
    // removal.
    if (!isInited_) return;
    KillTweens();
    Unsubscribe();
    linkedObstacle_.Reset();
    isInited_ = false;
    if (particlePlaying_) {
        particlePlaying_ = false;
        if (ParticleSystem* particle = pickUpParticle_.Get()) particle->Stop(true);
    }
    SetColliderEnabled(true);
    GetGameObject().SetActive(false);
    // Undoes the shrink, which leaves the visuals at scale zero.
    if (GameObject* visuals = visuals_.Get()) visuals->GetTransform().SetLocalScale(Vec3::One());
    RemoveMover();
}

void BoosterBehavior::OnDestroy() {
    // Does not go through Clear, which returns early on a booster that is not initialised and
    // would leave a subscription from LinkToObstacle behind.
    KillTweens();
    Unsubscribe();
    RemoveMover();
}

// The z from the level record, not the present one, so it stays the same while the booster moves;
// 0 without a record.
float BoosterBehavior::GetPosZ() const { return boosterData_ ? boosterData_->GetPosition().z : 0.0f; }

}  // namespace Lumora
