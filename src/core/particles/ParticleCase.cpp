/*
 * Resolves a handle to its slot in the current ParticlesController anew on each call, so a stale
 * handle finds nothing and the call has no effect. Setters store their value in the slot, where
 * StartPlay picks it up for a delayed play, and those that place the instance also apply it at
 * once if there is one. Ending a play is left to the controller's Finish.
 */
#include "core/particles/ParticleCase.h"

#include "core/particles/ParticlesController.h"

#include <utility>

namespace Lumora {

bool ParticleCase::IsActive() const { return ParticlesController::FindSlot(*this) != nullptr; }

GameObject* ParticleCase::GetParticleObject() const {
    const ParticlesController::Slot* slot = ParticlesController::FindSlot(*this);
    return slot ? slot->instance.Get() : nullptr;
}

ParticleCase& ParticleCase::SetPosition(const Vec3& position) {
    if (auto* slot = ParticlesController::FindSlot(*this)) {
        // The flag tells StartPlay that a position was asked for; without it the instance keeps
        // the one it has.
        slot->hasPosition = true;
        slot->position = position;
        if (GameObject* instance = slot->instance.Get()) instance->GetTransform().SetPosition(position);
    }
    return *this;
}

ParticleCase& ParticleCase::SetRotation(const Quat& rotation) {
    if (auto* slot = ParticlesController::FindSlot(*this)) {
        slot->hasRotation = true;
        slot->rotation = rotation;
        if (GameObject* instance = slot->instance.Get()) instance->GetTransform().SetRotation(rotation);
    }
    return *this;
}

ParticleCase& ParticleCase::SetScale(const Vec3& scale) {
    if (auto* slot = ParticlesController::FindSlot(*this)) {
        slot->hasScale = true;
        slot->scale = scale;
        if (GameObject* instance = slot->instance.Get()) instance->GetTransform().SetLocalScale(scale);
    }
    return *this;
}

ParticleCase& ParticleCase::SetDuration(float seconds) {
    // A negative duration in the slot means "use the longest particle system", so negative input
    // is stored as 0, which ends a running play at the next Update.
    if (auto* slot = ParticlesController::FindSlot(*this)) slot->duration = seconds < 0.0f ? 0.0f : seconds;
    return *this;
}

ParticleCase& ParticleCase::SetTarget(GameObject* followTarget, const Vec3& localPosition) {
    if (auto* slot = ParticlesController::FindSlot(*this)) {
        // A null target switches following off and leaves the instance where it stands.
        slot->following = followTarget != nullptr;
        slot->followTarget = Ref<GameObject>(followTarget);
        slot->followOffset = localPosition;
        if (GameObject* instance = slot->instance.Get(); instance && slot->following) {
            ParticlesController::GetInstance()->Follow(*slot, *instance);
        }
    }
    return *this;
}

ParticleCase& ParticleCase::SetOnDisabled(std::function<void()> callback) {
    if (auto* slot = ParticlesController::FindSlot(*this)) slot->onDisabled = std::move(callback);
    return *this;
}

void ParticleCase::ForceDisable(ParticleStopBehavior stopBehavior) {
    // index_ alone is not enough, since the slot may already belong to a later play; FindSlot
    // compares the id first.
    if (ParticlesController::FindSlot(*this)) ParticlesController::GetInstance()->Finish(index_, true, stopBehavior);
}

}  // namespace Lumora
