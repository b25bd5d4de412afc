#pragma once

#include "platform/audio/AudioClipRegistry.h"
#include "platform/audio/IAudioBackend.h"
#include "platform/audio/WavFile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Lumora {

// Mixes what it plays into one mono track, as a sound device would, so that what the game
// sounds like can be recorded and checked: to a WAV file (RecordTo), and in memory for tests
// (KeepMix). With a device back end (the window program's OpenAL) every call is passed on as
// well, so the game is heard and recorded at once; without one it is a silent back end that
// mixes (headless). Voices end and music wraps by the time handed to Update exactly as with the
// silent back end, so a recorded run plays the same game as one that is not.
//
// Each voice is its clip resampled by its pitch (linear interpolation) times its volume; the
// music is added at its volume; the sum is kept unclamped, and the WAV writer holds what passes
// full scale at full scale and counts it. Every start of a voice or of the music is logged with
// its time in the mix (the start of the frame it was asked for), which RecordTo writes beside the
// WAV file. Main thread only.
class MixingAudioBackend final : public IAudioBackend {
public:
    static constexpr int kDefaultSampleRate = 22050;

    struct SoundStart {
        double seconds = 0.0;  // into the mix
        std::string clip;
        float volume = 0.0f;   // clamped, as mixed
        float pitch = 1.0f;
        double length = 0.0;   // seconds it plays: the clip's length over the pitch (one loop of the music)
        bool music = false;

        bool operator==(const SoundStart&) const = default;
    };

    explicit MixingAudioBackend(std::unique_ptr<IAudioBackend> device = nullptr, int sampleRate = kDefaultSampleRate);
    ~MixingAudioBackend() override;
    MixingAudioBackend(const MixingAudioBackend&) = delete;
    MixingAudioBackend& operator=(const MixingAudioBackend&) = delete;

    // From now on the mix goes to wavFile (16-bit mono at SampleRate()); Finish writes the log of
    // sound starts to SoundLogPath(wavFile). False (and why in *error) when the file cannot be
    // made.
    bool RecordTo(const std::filesystem::path& wavFile, std::string* error);
    // Closes the recording and writes the sound log; false (and why in *error) when a write
    // failed. Nothing to do without a recording, and a second call answers as the first.
    bool Finish(std::string* error);
    // Where RecordTo writes the sound log: the WAV file's name with ".sounds.jsonl" for its
    // extension. One JSON object per line:
    // {"time":s,"clip":name,"volume":v,"pitch":p,"length":s,"music":b}.
    static std::filesystem::path SoundLogPath(const std::filesystem::path& wavFile);

    // Keeps every mixed sample in memory (Mix()), for tests of short runs.
    void KeepMix(bool keep) { keepMix_ = keep; }
    const std::vector<float>& Mix() const { return mix_; }
    const std::vector<SoundStart>& Starts() const { return starts_; }
    int SampleRate() const { return sampleRate_; }
    uint64_t MixedSampleCount() const { return produced_; }
    // The loudest sample mixed so far (absolute), and how many passed full scale.
    float Peak() const { return peak_; }
    uint64_t ClippedCount() const { return clipped_; }
    IAudioBackend* Device() const { return device_.get(); }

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

private:
    struct Clip {
        std::vector<float> samples;
        double step = 1.0;  // clip samples per mixed sample at pitch 1
        AudioClipId device;
    };
    struct Voice {
        AudioVoiceId id;
        AudioVoiceId device;
        AudioClipId clip;
        float volume = 0.0f;
        double step = 1.0;      // clip samples per mixed sample, pitch included
        double cursor = 0.0;    // in clip samples
        double remaining = 0.0; // seconds of real time, as the silent back end counts them
    };
    struct Music {
        AudioClipId clip;
        float volume = 1.0f;
        bool loop = false;
        bool playing = false;
        double position = 0.0;  // seconds, as the silent back end counts them
        double cursor = 0.0;    // in clip samples
    };

    const Clip* FindClipData(AudioClipId clip) const;
    AudioClipId Store(AudioClipId id, std::span<const float> samples, int sampleRate, AudioClipId device);
    // Adds one voice's next `count` samples into block_; false once it has run out.
    bool MixVoice(const Clip& clip, double& cursor, double step, float volume, bool loop, size_t count);

    std::unique_ptr<IAudioBackend> device_;
    int sampleRate_;
    AudioClipRegistry clips_;
    std::vector<Clip> clipData_;  // by clip id value - 1
    std::vector<Voice> voices_;
    Music music_;
    uint32_t nextVoice_ = 1;

    double seconds_ = 0.0;   // time handed to Update
    uint64_t produced_ = 0;  // samples mixed
    std::vector<float> block_;
    std::vector<float> mix_;
    bool keepMix_ = false;
    float peak_ = 0.0f;
    uint64_t clipped_ = 0;
    std::vector<SoundStart> starts_;

    WavWriter wav_;
    std::filesystem::path wavPath_;
    bool finished_ = false;
    bool finishedOk_ = true;
};

}  // namespace Lumora
