#pragma once

#include "platform/audio/AudioIds.h"

#include <string>

namespace Lumora {

class IAudioBackend;

// An audio source as AudioManager keeps one per sound: a clip with its volume, pitch and loop
// flag, playing on at most one voice of the back end. The back ends cannot hold a voice still,
// so a pause stops it and the next Play starts the clip again; a looping source starts again
// when its voice ends (Update).
class SoundSource {
public:
    AudioClipId clip;
    bool loop = false;
    float volume = 1.0f;
    float pitch = 1.0f;
    std::string outputAudioMixerGroup;  // kept for the layout; the back ends have no mixer

    // Starts the clip from its beginning (cutting what this source played), at `volume` times
    // `gain` (the player's sound volume).
    void Play(IAudioBackend& backend, float gain = 1.0f);
    void Pause(IAudioBackend& backend);
    bool IsPlaying(const IAudioBackend& backend) const;
    bool IsPaused() const { return paused_; }
    // Once per frame: a looping source whose voice ended plays again.
    void Update(IAudioBackend& backend);

private:
    AudioVoiceId voice_;
    float gain_ = 1.0f;
    bool wantsLoop_ = false;  // played and neither paused nor finished
    bool paused_ = false;
};

}  // namespace Lumora
