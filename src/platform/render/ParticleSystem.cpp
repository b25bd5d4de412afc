/*
 * Models an effect as a clock and a particle count: Play restarts both, and Update ends a
 * non-looping effect before clearing its particles.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/scene/World.h"

namespace Lumora {

void ParticleSystem::OnEnable() {
    if (playOnAwake_) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    particleCount_ = burstCount_;
    ++playCount_;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particleCount_ = 0;
}

void ParticleSystem::Update() {
    if (!IsAlive()) return;
    elapsed_ += GetWorld().GetTime().DeltaTime();
    if (playing_ && !looping_ && elapsed_ >= duration_) playing_ = false;
    // With duration 1 and lifetime 0.5, playing ends at 1 second and the particles go at 1.5.
    if (!playing_ && elapsed_ >= duration_ + lifetime_) particleCount_ = 0;
}

}  // namespace Lumora
