/*
 * Runs plays of pooled particles in reusable slots, each handle pairing a slot index with a play
 * id. A play request claims a slot and goes to StartPlay, at once or through a scheduler timer;
 * StartPlay borrows an instance from the particle's pool, applies the stored settings and starts
 * its systems. Update watches for plays that are over and LateUpdate moves the followers. Apart
 * from the teardown in OnDestroy, plays end in Finish, which runs user callbacks that may start or
 * end other plays, so slot references must not be kept across it.
 */
#include "core/particles/ParticlesController.h"

#include "core/pool/PoolManager.h"
#include "core/save/NameHash.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/World.h"

#include <algorithm>
#include <utility>

namespace Lumora {

namespace {

// The particle service of one engine: the controller the static operations reach, and the play
// ids, shared by every controller of the engine so that a handle never matches a play it did not
// start.
struct ParticlesState {
    Ref<ParticlesController> instance;
    uint64_t nextPlayId = 1;
};

ParticlesState& State() { return Engine::CurrentService<ParticlesState>(); }
Ref<ParticlesController>& Instance() { return State().instance; }

void Forget(const ParticlesController* controller) {
    ParticlesState* state = Engine::FindCurrentService<ParticlesState>();
    // The comparison keeps a controller that is destroyed late from clearing a newer one that has
    // taken over.
    if (state && state->instance.Get() == controller) state->instance.Reset();
}

}  // namespace

void ParticleDefinition::Describe(FieldBuilder<ParticleDefinition>& fields) {
    fields.Field("name", &ParticleDefinition::name)
        .Field("template", &ParticleDefinition::particleTemplate)
        .Field("poolSize", &ParticleDefinition::poolSize);
}

void ParticlesController::Describe(FieldBuilder<ParticlesController>& fields) {
    fields.Field("particles", &ParticlesController::particles_);
}

void ParticlesController::Init() {
    // Comes before the inited_ check, so a repeated Init makes this controller the reachable one
    // again without registering its particles twice.
    Instance() = Ref<ParticlesController>(this);
    if (inited_) return;
    inited_ = true;
    for (const ParticleDefinition& definition : particles_) {
        if (definition.name.empty()) {
            Log::Error("[Particles System]: A particle without a name cannot be registered.");
            continue;
        }
        const int32_t hash = NameHash(definition.name);
        // Hashes are compared, not names, so two names with the same hash count as one particle.
        if (particleByHash_.contains(hash)) {
            Log::Error("[Particles System]: Particle " + definition.name + " is registered twice; the first one is kept.");
            continue;
        }
        auto pool = std::make_unique<Pool>(definition.particleTemplate.Get(), "Particle " + definition.name, &GetGameObject());
        if (!pool->IsInited()) continue;  // the pool said why
        pool->CreatePoolObjects(definition.poolSize);
        // The size before push_back is the index of the new entry. It counts registered particles,
        // not definitions, as skipped definitions leave no gap.
        particleByHash_.emplace(hash, static_cast<uint32_t>(registered_.size()));
        registered_.push_back(Particle{definition.name, std::move(pool)});
    }
}

ParticlesController* ParticlesController::GetInstance() { return Instance().Get(); }

bool ParticlesController::HasParticle(std::string_view particleName) { return HasParticle(NameHash(particleName)); }

bool ParticlesController::HasParticle(int32_t particleHash) {
    ParticlesController* controller = GetInstance();
    return controller && controller->particleByHash_.contains(particleHash);
}

ParticleCase ParticlesController::PlayParticle(std::string_view particleName, float delay) {
    ParticlesController* controller = GetInstance();
    if (controller) {
        auto it = controller->particleByHash_.find(NameHash(particleName));
        if (it != controller->particleByHash_.end()) return controller->Play(it->second, delay);
    }
    Log::Error("[Particles System]: Particle with type " + std::string(particleName) + " is missing!");
    return {};
}

ParticleCase ParticlesController::PlayParticle(int32_t particleHash, float delay) {
    ParticlesController* controller = GetInstance();
    if (controller) {
        auto it = controller->particleByHash_.find(particleHash);
        if (it != controller->particleByHash_.end()) return controller->Play(it->second, delay);
    }
    Log::Error("[Particles System]: Particle with hash " + std::to_string(particleHash) + " is missing!");
    return {};
}

ParticlesController::Slot* ParticlesController::FindSlot(const ParticleCase& particleCase) {
    ParticlesController* controller = GetInstance();
    // OnDestroy empties slots_, so an old handle's index can lie past the end.
    if (particleCase.id_ == 0 || !controller || particleCase.index_ >= controller->slots_.size()) return nullptr;
    Slot& slot = controller->slots_[particleCase.index_];
    // Slots are reused but ids are not: once play 7 in slot 0 has ended and play 8 has taken the
    // slot, a handle with id 7 no longer matches.
    return slot.id == particleCase.id_ ? &slot : nullptr;
}

// A slot is either in use or listed in freeSlots_, so the difference is the number of plays.
size_t ParticlesController::ActiveCaseCount() const { return slots_.size() - freeSlots_.size(); }

ParticleCase ParticlesController::Play(uint32_t particle, float delay) {
    uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot = Slot{};
    slot.id = State().nextPlayId++;
    slot.particle = particle;
    // Built before StartPlay, whose callbacks may grow slots_ and leave the slot reference
    // dangling. If the play fails to start, the handle simply matches nothing.
    const ParticleCase handle(index, slot.id);
    if (delay > 0.0f) {
        slot.waiting = true;
        const uint64_t id = slot.id;
        slot.delayTimer = GetWorld().GetScheduler().After(
            delay,
            [this, index, id] {
                // When the timer fires, the slot may have been freed and given to another play,
                // hence the id check.
                if (index < slots_.size() && slots_[index].id == id && slots_[index].waiting) StartPlay(index);
            },
            TimeMode::Scaled, GetHandleId());
        return handle;
    }
    StartPlay(index);
    return handle;
}

void ParticlesController::CollectSystems(GameObject& instance) {
    // The list is shared by StartPlay and Finish, so it holds good only until the next call.
    systems_.clear();
    instance.GetComponentsInChildren<ParticleSystem>(systems_);
}

void ParticlesController::StartPlay(uint32_t index) {
    // Kept to recognise this play later, because callbacks run by Finish below may end it and
    // reuse its slot.
    const uint64_t id = slots_[index].id;
    slots_[index].waiting = false;
    slots_[index].delayTimer = {};
    GameObject* instance = registered_[slots_[index].particle].pool->GetPooledObject();
    if (!instance) {
        Finish(index, false, ParticleStopBehavior::StopEmittingAndClear);  // the pool said why
        return;
    }
    // The instance may have been handed back by someone else while a play still counted on it.
    for (uint32_t other = 0; other < slots_.size(); ++other) {
        if (other != index && slots_[other].id != 0 && slots_[other].instance.Get() == instance) {
            // Passes false for deactivate because the instance now serves the new play and must
            // stay active.
            Finish(other, false, ParticleStopBehavior::StopEmittingAndClear);
        }
    }
    // Taken after the loop, since a callback in it may start a play and make slots_ reallocate.
    Slot& slot = slots_[index];
    if (slot.id != id) return;  // a callback above ended this play too
    slot.instance = Ref<GameObject>(instance);
    slot.startTime = GetWorld().GetTime().CurrentTime();
    Transform& transform = instance->GetTransform();
    if (slot.hasPosition) transform.SetPosition(slot.position);
    if (slot.hasRotation) transform.SetRotation(slot.rotation);
    if (slot.hasScale) transform.SetLocalScale(slot.scale);
    // Applied after the stored position, so a live target wins over SetPosition.
    if (slot.following) Follow(slot, *instance);

    CollectSystems(*instance);
    float longest = 0.0f;
    for (ParticleSystem* system : systems_) {
        system->Play();
        longest = std::max(longest, system->GetDuration());
    }
    // Systems of 0.5 s and 2 s make the play last 2 s unless SetDuration was called. An instance
    // without systems gets 0 and ends at the next Update.
    if (slot.duration < 0.0f) slot.duration = longest;
}

void ParticlesController::Finish(uint32_t index, bool deactivate, ParticleStopBehavior stopBehavior) {
    Slot& slot = slots_[index];
    if (slot.id == 0) return;
    if (slot.waiting) GetWorld().GetScheduler().Cancel(slot.delayTimer);
    GameObject* instance = slot.instance.Get();
    // Moved out first, because resetting the slot would destroy the callback.
    std::function<void()> callback = std::move(slot.onDisabled);
    // The slot is freed before outside code runs. A callback that uses its own handle then finds
    // nothing, so the play cannot end twice, and a new play may take this slot at once.
    slot = Slot{};
    freeSlots_.push_back(index);
    // An inactive instance is already free in its pool and needs no stopping.
    if (deactivate && instance && instance->IsActiveSelf()) {
        CollectSystems(*instance);
        for (ParticleSystem* system : systems_) system->Stop(stopBehavior == ParticleStopBehavior::StopEmittingAndClear);
        instance->SetActive(false);
    }
    // Last: the callback may start new plays.
    if (callback) callback();
}

void ParticlesController::Follow(Slot& slot, GameObject& instance) {
    GameObject* target = slot.followTarget.Get();
    if (!target) {
        // The target is gone: the instance stays at its last position and later frames skip it.
        slot.following = false;
        return;
    }
    instance.GetTransform().SetPosition(target->GetTransform().GetPosition() + slot.followOffset);
}

void ParticlesController::Update() {
    const double now = GetWorld().GetTime().CurrentTime();
    // By index, reading the slot again after each call: callbacks may start plays.
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (slot.id == 0 || slot.waiting) continue;
        GameObject* instance = slot.instance.Get();
        if (!instance || !instance->IsActiveSelf()) {
            Finish(i, false, ParticleStopBehavior::StopEmittingAndClear);  // destroyed or handed back already
        } else if (now - slot.startTime >= static_cast<double>(slot.duration)) {
            Finish(i, true, ParticleStopBehavior::StopEmittingAndClear);
        }
    }
}

void ParticlesController::LateUpdate() {
    for (Slot& slot : slots_) {
        if (slot.id == 0 || slot.waiting || !slot.following) continue;
        if (GameObject* instance = slot.instance.Get()) Follow(slot, *instance);
    }
}

void ParticlesController::OnDestroy() {
    // Comes first, so that handles and static calls no longer reach this controller while it is
    // taken apart.
    Forget(this);
    // The scene is going away: plays end without their callbacks, timers die with their owner.
    slots_.clear();
    freeSlots_.clear();
    // The pools stay owned by registered_ and are freed by its clear below, so this loop has to
    // run before it.
    for (Particle& particle : registered_) PoolManager::DestroyPool(particle.pool.get());
    registered_.clear();
    particleByHash_.clear();
}

}  // namespace Lumora
