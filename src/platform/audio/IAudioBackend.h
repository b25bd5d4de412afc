#pragma once

#include "platform/audio/AudioIds.h"

#include <cstddef>
#include <span>
#include <string_view>

namespace Lumora {

// Plays registered clips: any number of one-shot voices with volume and pitch, and one music
// track. Main thread only. Volumes are clamped to [0, 1]; a pitch must be finite and above 0.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    // Mono float PCM at sampleRate. Registering a name again replaces its samples and keeps its id.
    // Empty samples, a sample rate <= 0 or an empty name are logged and give an invalid id.
    virtual AudioClipId RegisterClip(std::string_view name, std::span<const float> samples, int sampleRate) = 0;
    // False for a back end that never makes a sound (headless): it keeps only each clip's name
    // and length, so callers may skip making samples and register clips by their length.
    virtual bool NeedsSamples() const = 0;
    // RegisterClip of sampleCount samples known only by their number: the same checks and ids;
    // a back end that plays sound plays that much silence.
    virtual AudioClipId RegisterClipLength(std::string_view name, size_t sampleCount, int sampleRate) = 0;
    virtual AudioClipId FindClip(std::string_view name) const = 0;
    virtual float ClipLength(AudioClipId clip) const = 0;  // seconds at pitch 1; 0 for an unknown clip

    // Plays once; the voice ends after ClipLength / pitch. Gives an invalid id (logged) for an
    // unknown clip or a bad pitch.
    virtual AudioVoiceId PlayOneShot(AudioClipId clip, float volume, float pitch) = 0;
    virtual bool IsPlaying(AudioVoiceId voice) const = 0;
    virtual void Stop(AudioVoiceId voice) = 0;  // an ended or unknown voice is ignored

    // Replaces whatever music plays; loop keeps it going until StopMusic.
    virtual void PlayMusic(AudioClipId clip, float volume, bool loop) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
    virtual float MusicTime() const = 0;  // seconds into the music clip (wraps when looping)

    // Once per frame with real (unscaled) time: advances playback so that voices end on time.
    virtual void Update(float deltaSeconds) = 0;
};

// Volumes outside [0, 1] (or not a number) would mean nothing to a mixer; they are clamped.
inline float ClampVolume(float volume) {
    if (!(volume > 0.0f)) return 0.0f;
    return volume < 1.0f ? volume : 1.0f;
}

}  // namespace Lumora
