/*
 * Places the first finish from its level record and, when a character enters its trigger, plays
 * the particles and tells the listeners.
 */
#include "game/stage/FirstStageFinishBehavior.h"

#include "game/records/LevelElementData.h"
#include "game/squad/CharacterBehavior.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void FirstStageFinishBehavior::Init(const AbstractLevelData* data) {
    const auto* finishData = dynamic_cast<const FinishLevelData*>(data);
    if (!finishData) {
        Log::Error("You are trying to init FirstStageFinishBehavior with the wrong data!");
        // Wrong or null data leaves position, mover and listeners as they were.
        return;
    }
    RegisterMovement();
    GetTransform().SetPosition(finishData->GetPosition());
    // Whoever listens for this level must subscribe after this call; BonusStageBehavior::Init does
    // so.
    onFinishReached_.Clear();
}

void FirstStageFinishBehavior::OnTriggerEnter(Collider& other) {
    // Bullets, obstacles and other colliders pass without effect. Each character raises the event
    // again, so a listener that wants it once must unsubscribe.
    if (!other.GetGameObject().GetComponent<CharacterBehavior>()) return;
    for (const Ref<ParticleSystem>& particle : particles_) {
        if (ParticleSystem* p = particle.Get()) p->Play();
    }
    onFinishReached_.Invoke();
}

void FirstStageFinishBehavior::Clear() {
    RemoveMover();
    GetGameObject().SetActive(false);
    for (const Ref<ParticleSystem>& particle : particles_) {
        if (ParticleSystem* p = particle.Get()) {
            p->Stop(true);
            p->Clear();
        }
    }
}

}  // namespace Lumora
