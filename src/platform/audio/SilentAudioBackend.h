#pragma once

#include "platform/audio/AudioClipRegistry.h"
#include "platform/audio/IAudioBackend.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace Lumora {

// Plays nothing but keeps time exactly like a real back end (voices end after length / pitch,
// music loops), and records every call for tests. Used headless and by the simulator, which can
// switch the recording off for long runs.
class SilentAudioBackend final : public IAudioBackend {
public:
    enum class CallType { RegisterClip, PlayOneShot, Stop, PlayMusic, SetMusicVolume, StopMusic };
    // One call as the caller made it (volume and pitch unclamped); voice is the id PlayOneShot gave
    // or the one Stop was asked to end.
    struct Call {
        CallType type;
        std::string clip;
        float volume = 0.0f;
        float pitch = 0.0f;
        bool loop = false;
        AudioVoiceId voice;

        bool operator==(const Call&) const = default;
    };

    explicit SilentAudioBackend(bool recordCalls = true) : recordCalls_(recordCalls) {}

    AudioClipId RegisterClip(std::string_view name, std::span<const float> samples, int sampleRate) override;
    bool NeedsSamples() const override { return false; }
    // Recorded as a RegisterClip call: to a caller both are the same registration.
    AudioClipId RegisterClipLength(std::string_view name, size_t sampleCount, int sampleRate) override;
    AudioClipId FindClip(std::string_view name) const override { return clips_.Find(name); }
    float ClipLength(AudioClipId clip) const override { return clips_.Length(clip); }

    AudioVoiceId PlayOneShot(AudioClipId clip, float volume, float pitch) override;
    bool IsPlaying(AudioVoiceId voice) const override;
    void Stop(AudioVoiceId voice) override;

    void PlayMusic(AudioClipId clip, float volume, bool loop) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override { return music_.playing; }
    float MusicTime() const override { return static_cast<float>(music_.position); }

    void Update(float deltaSeconds) override;

    const std::vector<Call>& Calls() const { return calls_; }
    size_t Count(CallType type) const;
    void ClearCalls() { calls_.clear(); }
    size_t PlayingVoiceCount() const { return voices_.size(); }
    float MusicVolume() const { return music_.volume; }
    AudioClipId MusicClip() const { return music_.clip; }

private:
    struct Voice {
        AudioVoiceId id;
        double remaining = 0.0;  // seconds of real time
    };
    struct Music {
        AudioClipId clip;
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
        double position = 0.0;
    };
    void Record(Call call);

    AudioClipRegistry clips_;
    std::vector<Voice> voices_;
    Music music_;
    uint32_t nextVoice_ = 1;
    bool recordCalls_;
    std::vector<Call> calls_;
};

void PrintTo(const SilentAudioBackend::Call& call, std::ostream* out);

}  // namespace Lumora
