/*
 * Keeps the books of playback without making a sound: it counts down voices, moves the music
 * position and can record the calls made to it for later inspection. Clips count only by their
 * length, which together with the pitch sets how long a voice lives. The recorded calls carry the
 * arguments as given, refused ones included, while the playing state holds checked and clamped
 * values. Update moves time on by the rules in PlaybackClock.h and is not recorded.
 */
#include "platform/audio/SilentAudioBackend.h"

#include "platform/audio/PlaybackClock.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <ostream>

namespace Lumora {
namespace {

const char* ToString(SilentAudioBackend::CallType type) {
    using Type = SilentAudioBackend::CallType;
    switch (type) {
        case Type::RegisterClip: return "RegisterClip";
        case Type::PlayOneShot: return "PlayOneShot";
        case Type::Stop: return "Stop";
        case Type::PlayMusic: return "PlayMusic";
        case Type::SetMusicVolume: return "SetMusicVolume";
        case Type::StopMusic: return "StopMusic";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new call type lacks its case.
    return "?";
}

}  // namespace

// GoogleTest looks for a function of this name and signature to print a value in a failed
// assertion.
void PrintTo(const SilentAudioBackend::Call& call, std::ostream* out) {
    *out << ToString(call.type) << "(clip \"" << call.clip << "\", volume " << call.volume << ", pitch " << call.pitch
         << ", loop " << call.loop << ", voice " << call.voice.value << ")";
}

AudioClipId SilentAudioBackend::RegisterClip(std::string_view name, std::span<const float> samples, int sampleRate) {
    // Only the number of samples matters here; their content is dropped.
    return RegisterClipLength(name, samples.size(), sampleRate);
}

AudioClipId SilentAudioBackend::RegisterClipLength(std::string_view name, size_t sampleCount, int sampleRate) {
    // Recorded ahead of the registry's answer, so a registration it refuses shows up too.
    Record({CallType::RegisterClip, std::string(name), 0.0f, 0.0f, false, {}});
    return clips_.Register(name, sampleCount, sampleRate);
}

AudioVoiceId SilentAudioBackend::PlayOneShot(AudioClipId clip, float volume, float pitch) {
    // Stays a default id on both error paths, which is how the caller learns that nothing plays.
    AudioVoiceId voice;
    if (!clips_.Contains(clip)) {
        Log::Error("[Audio]: cannot play unknown clip " + std::to_string(clip.value));
    } else if (!std::isfinite(pitch) || pitch <= 0.0f) {
        Log::Error("[Audio]: cannot play clip \"" + clips_.Name(clip) + "\" at pitch " + std::to_string(pitch));
    } else {
        voice = AudioVoiceId{nextVoice_++};
        // A 1 second clip at pitch 2 gets 0.5 seconds.
        voices_.push_back({voice, static_cast<double>(clips_.Length(clip)) / pitch});
    }
    // Recorded last because the entry includes the new voice's id.
    Record({CallType::PlayOneShot, clips_.Name(clip), volume, pitch, false, voice});
    return voice;
}

bool SilentAudioBackend::IsPlaying(AudioVoiceId voice) const {
    return voice.IsValid() &&
           std::any_of(voices_.begin(), voices_.end(), [&](const Voice& playing) { return playing.id == voice; });
}

void SilentAudioBackend::Stop(AudioVoiceId voice) {
    // Recorded even if the voice has already ended, in which case the erase finds nothing.
    Record({CallType::Stop, {}, 0.0f, 0.0f, false, voice});
    std::erase_if(voices_, [&](const Voice& playing) { return playing.id == voice; });
}

void SilentAudioBackend::PlayMusic(AudioClipId clip, float volume, bool loop) {
    Record({CallType::PlayMusic, clips_.Name(clip), volume, 0.0f, loop, {}});
    if (!clips_.Contains(clip)) {
        Log::Error("[Audio]: cannot play unknown music clip " + std::to_string(clip.value));
        // The track that was playing goes on untouched.
        return;
    }
    music_ = {clip, ClampVolume(volume), loop, true, 0.0};
}

void SilentAudioBackend::SetMusicVolume(float volume) {
    Record({CallType::SetMusicVolume, clips_.Name(music_.clip), volume, 0.0f, false, {}});
    music_.volume = ClampVolume(volume);
}

void SilentAudioBackend::StopMusic() {
    // music_ keeps its clip after a stop, so a repeated stop still names the last track.
    Record({CallType::StopMusic, clips_.Name(music_.clip), 0.0f, 0.0f, false, {}});
    music_.playing = false;
    music_.position = 0.0;
}

void SilentAudioBackend::Update(float deltaSeconds) {
    if (!std::isfinite(deltaSeconds) || deltaSeconds <= 0.0f) return;
    const double dt = deltaSeconds;
    AgeVoices(voices_, dt);
    if (music_.playing && !AdvanceMusicPosition(music_.position, clips_.Length(music_.clip), music_.loop, dt)) {
        music_.playing = false;
    }
}

size_t SilentAudioBackend::Count(CallType type) const {
    // Sees only calls made while recordCalls_ was on.
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Call& call) { return call.type == type; }));
}

void SilentAudioBackend::Record(Call call) {
    if (recordCalls_) calls_.push_back(std::move(call));
}

}  // namespace Lumora
