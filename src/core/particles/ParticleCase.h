#pragma once

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

#include <cstdint>
#include <functional>

namespace Lumora {

class GameObject;

// How ForceDisable stops the particle systems before the instance goes back to its pool.
enum class ParticleStopBehavior {
    StopEmittingAndClear,
    StopEmitting,
};

// A handle to one play of a pooled particle, returned by ParticlesController::PlayParticle.
// The play ends when its duration is over (the longest duration of the instance's particle
// systems unless SetDuration says otherwise) or on ForceDisable; its instance then goes back to
// its pool. A handle of a play that ended, or an empty one (a missing particle), ignores every
// call, so calls can be chained on whatever PlayParticle returned. Setters may be called while
// a delayed play waits; they are applied when it starts. Main thread only.
class ParticleCase {
public:
    ParticleCase() = default;

    // No play was started (the particle is missing).
    bool IsEmpty() const { return id_ == 0; }
    // Playing, or waiting for its delay.
    bool IsActive() const;
    // The instance while it plays; null while waiting and once over.
    GameObject* GetParticleObject() const;

    // World position, rotation and scale of the instance.
    ParticleCase& SetPosition(const Vec3& position);
    ParticleCase& SetRotation(const Quat& rotation);
    ParticleCase& SetScale(const Vec3& scale);
    // Seconds of scaled time from the start of the play.
    ParticleCase& SetDuration(float seconds);
    // Each frame after everything moved, the instance stands at the target's world position +
    // `localPosition` (world axes); it stops following when the target goes away.
    ParticleCase& SetTarget(GameObject* followTarget, const Vec3& localPosition);
    // Called once when the play ends, however it ends.
    ParticleCase& SetOnDisabled(std::function<void()> callback);
    // Ends the play now and returns the instance to its pool.
    void ForceDisable(ParticleStopBehavior stopBehavior = ParticleStopBehavior::StopEmittingAndClear);

private:
    friend class ParticlesController;
    ParticleCase(uint32_t index, uint64_t id) : index_(index), id_(id) {}

    uint32_t index_ = 0;
    uint64_t id_ = 0;  // unique per play in the process; 0 is empty
};

}  // namespace Lumora
