/*
 * Ends the bonus stretch: the first character through the trigger advances the saved stage count
 * and notifies the listeners, and the collider's enabled state marks the finish as used.
 */
#include "game/stage/SecondStageFinishBehavior.h"

#include "core/save/SaveController.h"
#include "game/squad/CharacterBehavior.h"
#include "game/stage/BonusStageSave.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace Lumora {

void SecondStageFinishBehavior::Init() {
    RegisterMovement();
    // Arms the finish again after an earlier crossing switched the collider off.
    if (Collider* collider = finishCollider_.Get()) collider->SetEnabled(true);
}

void SecondStageFinishBehavior::OnTriggerEnter(Collider& other) {
    if (!other.GetGameObject().GetComponent<CharacterBehavior>()) return;
    // Two characters can arrive in one physics step; only the first one counts.
    Collider* collider = finishCollider_.Get();
    if (collider && !collider->IsEnabled()) return;
    for (const Ref<ParticleSystem>& particle : particles_) {
        if (ParticleSystem* p = particle.Get()) p->Play();
    }
    if (auto* save = SaveController::GetSaveObject<BonusStageSave>(BonusStageSave::SAVE_NAME)) {
        // The count stays at its maximum, since one more would overflow. It is raised before the
        // event, so listeners already read the new id.
        if (save->GetBonusStageId() < INT32_MAX) save->SetBonusStageId(save->GetBonusStageId() + 1);
    } else {
        // A missing save record does not hold up the level: the event below is still raised.
        Log::Error("SecondStageFinishBehavior: no \"Bonus Stage Save\" record; the next bonus stage stays the same.");
    }
    onFinishReached_.Invoke();
    if (collider) collider->SetEnabled(false);
}

void SecondStageFinishBehavior::Clear() {
    for (const Ref<ParticleSystem>& particle : particles_) {
        if (ParticleSystem* p = particle.Get()) {
            p->Stop(true);
            p->Clear();
        }
    }
    GetGameObject().SetActive(false);
    RemoveMover();
}

}  // namespace Lumora
