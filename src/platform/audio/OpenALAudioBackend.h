#pragma once

#include "platform/audio/AudioClipRegistry.h"
#include "platform/audio/IAudioBackend.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Lumora {

// Plays the registered clips through OpenAL (the window program's sound on desktop and web).
// Clips become 16-bit mono buffers. Voices come from a pool of sources; when all are busy the
// oldest voice is cut for the new one. Voices end and music wraps by the time handed to Update,
// exactly as with the silent back end, so game logic never depends on the sound device; the
// device only renders. Main thread only.
class OpenALAudioBackend final : public IAudioBackend {
public:
    static constexpr size_t kMaxVoices = 32;

    // The back end on the default device, or null (logged) when no device or context opens, so
    // that the caller can fall back to the silent one.
    static std::unique_ptr<OpenALAudioBackend> Create();
    ~OpenALAudioBackend() override;
    OpenALAudioBackend(const OpenALAudioBackend&) = delete;
    OpenALAudioBackend& operator=(const OpenALAudioBackend&) = delete;

    AudioClipId RegisterClip(std::string_view name, std::span<const float> samples, int sampleRate) override;
    bool NeedsSamples() const override { return true; }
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

    // What the device itself reports, for tests and diagnostics: whether the voice's (or the
    // music's) source is playing, and the gain and pitch it was given.
    bool IsSourcePlaying(AudioVoiceId voice) const;
    bool IsMusicSourcePlaying() const;
    float SourceGain(AudioVoiceId voice) const;
    float SourcePitch(AudioVoiceId voice) const;
    // The device's name ("No Output" for OpenAL Soft's null device).
    const std::string& DeviceName() const { return deviceName_; }
    // Whether OpenAL reported an error since the last call (each is logged once when seen).
    bool TakeError();

private:
    struct Device;
    struct Voice {
        AudioVoiceId id;
        uint32_t source = 0;
        AudioClipId clip;
        double remaining = 0.0;  // seconds of real time
        uint64_t started = 0;    // order of starting, to find the oldest
    };
    struct Music {
        AudioClipId clip;
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
        double position = 0.0;
    };

    explicit OpenALAudioBackend(std::unique_ptr<Device> device);
    const Voice* FindVoice(AudioVoiceId voice) const;
    uint32_t BufferOf(AudioClipId clip) const;
    uint32_t FreeSource();
    void StopSource(uint32_t source);
    void CheckError(const char* what);

    std::unique_ptr<Device> device_;
    std::string deviceName_;
    AudioClipRegistry clips_;
    std::vector<uint32_t> buffers_;  // by clip id value - 1
    std::vector<uint32_t> sources_;  // the voice pool
    std::vector<Voice> voices_;
    uint32_t musicSource_ = 0;
    Music music_;
    uint32_t nextVoice_ = 1;
    uint64_t started_ = 0;
    bool errorSeen_ = false;
};

}  // namespace Lumora
