/*
 * Plays a clip on one back-end voice and gets looping by starting the clip again once Update finds
 * the voice ended. Update goes by wantsLoop_, which Play sets for a looping clip that got a voice
 * and Pause clears.
 */
#include "publisher/SoundSource.h"

#include "platform/audio/IAudioBackend.h"

namespace Lumora {

void SoundSource::Play(IAudioBackend& backend, float gain) {
    if (voice_.IsValid()) backend.Stop(voice_);
    gain_ = gain;
    paused_ = false;
    voice_ = clip.IsValid() ? backend.PlayOneShot(clip, ClampVolume(volume * gain), pitch) : AudioVoiceId{};
    wantsLoop_ = loop && voice_.IsValid();
}

void SoundSource::Pause(IAudioBackend& backend) {
    if (voice_.IsValid()) backend.Stop(voice_);
    voice_ = {};
    wantsLoop_ = false;
    paused_ = true;
}

bool SoundSource::IsPlaying(const IAudioBackend& backend) const { return voice_.IsValid() && backend.IsPlaying(voice_); }

void SoundSource::Update(IAudioBackend& backend) {
    if (!wantsLoop_ || backend.IsPlaying(voice_)) return;
    voice_ = backend.PlayOneShot(clip, ClampVolume(volume * gain_), pitch);
    // A restart that gets no voice ends the looping until the next Play.
    wantsLoop_ = voice_.IsValid();
}

}  // namespace Lumora
