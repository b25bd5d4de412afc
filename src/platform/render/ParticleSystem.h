#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace Lumora {

// A burst or looping emitter of billboard particles. Headless it keeps only its play state and
// time, so game code and tests see when it plays and stops; the graphical back end draws it.
class ParticleSystem : public Component {
public:
    void Play();
    void Stop(bool clear = false);
    void Clear() { particleCount_ = 0; }
    bool IsPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || particleCount_ > 0; }
    float GetDuration() const { return duration_; }
    void SetDuration(float seconds) { duration_ = seconds; }
    bool IsLooping() const { return looping_; }
    int GetPlayCount() const { return playCount_; }
    int GetParticleCount() const { return particleCount_; }
    const Color& GetColor() const { return color_; }
    float GetLifetime() const { return lifetime_; }
    // Seconds since the last Play.
    float GetElapsed() const { return elapsed_; }

    template <class Builder>
    static void Describe(Builder& b) {
        b.Field("duration", &ParticleSystem::duration_)
            .Field("looping", &ParticleSystem::looping_)
            .Field("playOnAwake", &ParticleSystem::playOnAwake_)
            .Field("burstCount", &ParticleSystem::burstCount_)
            .Field("lifetime", &ParticleSystem::lifetime_)
            .Field("color", &ParticleSystem::color_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override { Stop(true); }
    void Update() override;

private:
    float duration_ = 1.0f;
    float lifetime_ = 0.5f;
    bool looping_ = false;
    bool playOnAwake_ = false;
    int burstCount_ = 10;
    Color color_ = Color::White();
    bool playing_ = false;
    float elapsed_ = 0.0f;
    int particleCount_ = 0;
    int playCount_ = 0;
};

}  // namespace Lumora
