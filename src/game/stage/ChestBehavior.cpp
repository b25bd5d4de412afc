#include "game/stage/ChestBehavior.h"

#include "core/audio/AudioController.h"
#include "game/economy/CurrencyController.h"

namespace Lumora {

void ChestBehavior::Init() { RegisterMovement(); }

void ChestBehavior::ShakeChest() {
    if (Animator* animator = animator_.Get()) animator->SetTrigger(SHAKE_TRIGGER);
}

void ChestBehavior::OpenChest() {
    if (Animator* animator = animator_.Get()) animator->SetTrigger(OPEN_TRIGGER);
    if (ParticleSystem* particle = moneyParticle_.Get()) particle->Play();
    CurrencyController::Add(rewardCurrency_, rewardAmount_);
    opened_ = true;
    AudioController::PlaySound(AudioController::GetAudioClips().reward, 1.0f, 1.0f, 0.0f);
    RemoveMover();
}

}  // namespace Lumora
