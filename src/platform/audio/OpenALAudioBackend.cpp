/*
 * Turns clips into OpenAL buffers and plays them on sources, while deciding by its own count of
 * seconds when a sound is over. Create opens device and context before the constructor makes any
 * source, because the AL calls need a current context. A one-shot takes a source from FreeSource,
 * binds the clip's buffer and adds a Voice; Update counts that voice down and frees the source by
 * dropping the entry. A source is free exactly when no Voice names it, so voices_ and the sources
 * must change together. Music has a source of its own outside the pool, so voices cannot cut it.
 */
#include "platform/audio/OpenALAudioBackend.h"

#include "platform/log/Log.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Lumora {

// Owns the two OpenAL handles; either may still be null when Create gives up halfway.
struct OpenALAudioBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;

    ~Device() {
        if (context) {
            // A context must not be current when it is destroyed, and it has to go before its
            // device is closed.
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }
};

std::unique_ptr<OpenALAudioBackend> OpenALAudioBackend::Create() {
    auto device = std::make_unique<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
        Log::Warning("[Audio]: no OpenAL device could be opened; sound stays off");
        // Leaving here or below destroys the local Device, which releases whatever was opened so
        // far.
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context || !alcMakeContextCurrent(device->context)) {
        Log::Warning("[Audio]: the OpenAL device gave no context; sound stays off");
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<OpenALAudioBackend>(new OpenALAudioBackend(std::move(device)));
}

OpenALAudioBackend::OpenALAudioBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {
    const ALCchar* name = alcGetString(device_->device, ALC_DEVICE_SPECIFIER);
    deviceName_ = name ? name : "";
    alGenSources(1, &musicSource_);
    CheckError("creating the music source");
}

OpenALAudioBackend::~OpenALAudioBackend() {
    // AL calls act on the current context, and another one may have become current since, so this
    // one is selected before the clean-up.
    alcMakeContextCurrent(device_->context);
    for (ALuint source : sources_) alSourceStop(source);
    if (musicSource_) alSourceStop(musicSource_);
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source. The context itself outlives this body, as device_ is destroyed after it.
    if (!sources_.empty()) alDeleteSources(static_cast<ALsizei>(sources_.size()), sources_.data());
    if (musicSource_) alDeleteSources(1, &musicSource_);
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

bool OpenALAudioBackend::TakeError() {
    // Picks up an error still pending in OpenAL, so calls that have no check of their own are
    // covered too.
    CheckError("a call");
    const bool seen = errorSeen_;
    errorSeen_ = false;
    return seen;
}

void OpenALAudioBackend::CheckError(const char* what) {
    // Reading the error also clears it. OpenAL holds an error until it is read, so the one found
    // may come from any call since the last check, not just from the step named in what.
    const ALenum error = alGetError();
    if (error == AL_NO_ERROR) return;
    errorSeen_ = true;
    Log::Error(std::string("[Audio]: OpenAL error ") + std::to_string(error) + " while " + what);
}

AudioClipId OpenALAudioBackend::RegisterClipLength(std::string_view name, size_t sampleCount, int sampleRate) {
    // A silent buffer of the right length, so that the clip starts and ends like one with sound.
    const std::vector<float> silence(sampleCount, 0.0f);
    return RegisterClip(name, silence, sampleRate);
}

AudioClipId OpenALAudioBackend::RegisterClip(std::string_view name, std::span<const float> samples, int sampleRate) {
    const AudioClipId clip = clips_.Register(name, samples.size(), sampleRate);
    if (!clip.IsValid()) return clip;

    std::vector<int16_t> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        // Clamping comes before the conversion, as a larger value would not fit 16 bits: 1.0 gives
        // 32767, 0.5 gives 16384 and 3.0 is held at 32767. Values that are not finite become
        // silence.
        const float s = std::isfinite(samples[i]) ? std::clamp(samples[i], -1.0f, 1.0f) : 0.0f;
        pcm[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    const size_t index = clip.value - 1;
    // A slot of 0 means that the clip has no buffer yet.
    if (buffers_.size() <= index) buffers_.resize(index + 1, 0);
    if (ALuint old = buffers_[index]) {
        // A buffer still queued on a source cannot be refilled: what plays it stops first.
        for (Voice& voice : voices_) {
            if (voice.clip == clip) StopSource(voice.source);
        }
        // Dropping the voices frees their sources for FreeSource, and IsPlaying turns false for
        // them.
        std::erase_if(voices_, [&](const Voice& voice) { return voice.clip == clip; });
        if (music_.clip == clip) {
            alSourceStop(musicSource_);
            // Stopping alone leaves the buffer attached, and the delete below would then fail.
            alSourcei(musicSource_, AL_BUFFER, 0);
            music_.playing = false;
        }
        alDeleteBuffers(1, &old);
        buffers_[index] = 0;
    }
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    // OpenAL copies the data, so pcm may go out of scope afterwards.
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                 sampleRate);
    buffers_[index] = buffer;
    CheckError("filling a clip buffer");
    return clip;
}

uint32_t OpenALAudioBackend::BufferOf(AudioClipId clip) const {
    // Validity is tested first because an id value of 0 would wrap around in the subtraction. The
    // result 0 means no buffer to OpenAL.
    return clip.IsValid() && clip.value - 1 < buffers_.size() ? buffers_[clip.value - 1] : 0;
}

// The pointer goes into voices_ and holds only until a voice is added or removed.
const OpenALAudioBackend::Voice* OpenALAudioBackend::FindVoice(AudioVoiceId voice) const {
    if (!voice.IsValid()) return nullptr;
    for (const Voice& playing : voices_) {
        if (playing.id == voice) return &playing;
    }
    return nullptr;
}

void OpenALAudioBackend::StopSource(uint32_t source) {
    alSourceStop(source);
    // Detaching the buffer lets RegisterClip delete it later.
    alSourcei(source, AL_BUFFER, 0);
}

// Tries an idle source first, then a new one while the pool is below kMaxVoices, then the source
// of the oldest voice. The caller must add a Voice for the result, or the next call may hand out
// the same source.
uint32_t OpenALAudioBackend::FreeSource() {
    for (ALuint source : sources_) {
        const bool busy = std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; });
        if (!busy) return source;
    }
    if (sources_.size() < kMaxVoices) {
        ALuint source = 0;
        alGenSources(1, &source);
        // The error is read directly and not through CheckError: a device that has run out of
        // sources is an expected case, and the search goes on with the voices already playing.
        if (alGetError() == AL_NO_ERROR && source != 0) {
            sources_.push_back(source);
            return source;
        }
    }
    // With no voice to cut there is no source at all, and 0 tells PlayOneShot so.
    if (voices_.empty()) return 0;
    // Every source is busy: the oldest voice makes room.
    auto oldest = std::min_element(voices_.begin(), voices_.end(),
                                   [](const Voice& a, const Voice& b) { return a.started < b.started; });
    // Copied before the erase, which ends the life of the entry.
    const uint32_t source = oldest->source;
    StopSource(source);
    voices_.erase(oldest);
    return source;
}

AudioVoiceId OpenALAudioBackend::PlayOneShot(AudioClipId clip, float volume, float pitch) {
    if (!clips_.Contains(clip)) {
        Log::Error("[Audio]: cannot play unknown clip " + std::to_string(clip.value));
        return {};
    }
    if (!std::isfinite(pitch) || pitch <= 0.0f) {
        Log::Error("[Audio]: cannot play clip \"" + clips_.Name(clip) + "\" at pitch " + std::to_string(pitch));
        return {};
    }
    // Asked for only after clip and pitch have passed, so a refused call never cuts a playing
    // voice.
    const uint32_t source = FreeSource();
    if (!source) {
        Log::Error("[Audio]: no OpenAL source for clip \"" + clips_.Name(clip) + "\"");
        return {};
    }
    // A pooled source keeps the settings of its last voice, so buffer, gain, pitch and looping are
    // all set anew.
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
    alSourcef(source, AL_GAIN, ClampVolume(volume));
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcePlay(source);
    CheckError("starting a voice");
    const AudioVoiceId voice{nextVoice_++};
    // A 2 second clip at pitch 0.5 is given 4 seconds. The rising started_ is what FreeSource
    // compares to find the oldest voice.
    voices_.push_back({voice, source, clip, static_cast<double>(clips_.Length(clip)) / pitch, ++started_});
    return voice;
}

bool OpenALAudioBackend::IsPlaying(AudioVoiceId voice) const { return FindVoice(voice) != nullptr; }

void OpenALAudioBackend::Stop(AudioVoiceId voice) {
    const Voice* playing = FindVoice(voice);
    if (!playing) return;
    // Must come before the erase, since playing points into voices_.
    StopSource(playing->source);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void OpenALAudioBackend::PlayMusic(AudioClipId clip, float volume, bool loop) {
    if (!clips_.Contains(clip)) {
        Log::Error("[Audio]: cannot play unknown music clip " + std::to_string(clip.value));
        return;
    }
    // OpenAL does not accept a new buffer on a playing source, so the old track stops first.
    alSourceStop(musicSource_);
    alSourcei(musicSource_, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
    alSourcef(musicSource_, AL_GAIN, ClampVolume(volume));
    alSourcef(musicSource_, AL_PITCH, 1.0f);
    alSourcei(musicSource_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(musicSource_);
    CheckError("starting the music");
    music_ = {clip, ClampVolume(volume), loop, true, 0.0};
}

void OpenALAudioBackend::SetMusicVolume(float volume) {
    music_.volume = ClampVolume(volume);
    alSourcef(musicSource_, AL_GAIN, music_.volume);
}

void OpenALAudioBackend::StopMusic() {
    alSourceStop(musicSource_);
    // The clip stays in music_ and its buffer on the source; RegisterClip relies on that to detach
    // it before a refill.
    music_.playing = false;
    music_.position = 0.0;
}

void OpenALAudioBackend::Update(float deltaSeconds) {
    if (!std::isfinite(deltaSeconds) || deltaSeconds <= 0.0f) return;
    const double dt = deltaSeconds;
    for (Voice& voice : voices_) {
        voice.remaining -= dt;
        // The device may not have reached the end of the clip yet, so it is stopped when the
        // counted time is up.
        if (voice.remaining <= 0.0) StopSource(voice.source);
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.remaining <= 0.0; });

    if (!music_.playing) return;
    const double length = clips_.Length(music_.clip);
    music_.position += dt;
    if (music_.position < length) return;
    // The source loops by itself through AL_LOOPING; only the reported position wraps here, for
    // example from 3.1 to 0.1 in a 3 second track. A length of 0 cannot be wrapped and ends the
    // track.
    if (music_.loop && length > 0.0) {
        music_.position = std::fmod(music_.position, length);
    } else {
        alSourceStop(musicSource_);
        music_.playing = false;
        music_.position = 0.0;
    }
}

// Asks the device, so the answer can differ from IsPlaying, which goes by counted time.
bool OpenALAudioBackend::IsSourcePlaying(AudioVoiceId voice) const {
    const Voice* playing = FindVoice(voice);
    if (!playing) return false;
    // Stays at stopped if the query fails and writes nothing.
    ALint state = AL_STOPPED;
    alGetSourcei(playing->source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool OpenALAudioBackend::IsMusicSourcePlaying() const {
    ALint state = AL_STOPPED;
    alGetSourcei(musicSource_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float OpenALAudioBackend::SourceGain(AudioVoiceId voice) const {
    const Voice* playing = FindVoice(voice);
    // An unknown or ended voice reports 0.
    ALfloat gain = 0.0f;
    if (playing) alGetSourcef(playing->source, AL_GAIN, &gain);
    return gain;
}

float OpenALAudioBackend::SourcePitch(AudioVoiceId voice) const {
    const Voice* playing = FindVoice(voice);
    ALfloat pitch = 0.0f;
    if (playing) alGetSourcef(playing->source, AL_PITCH, &pitch);
    return pitch;
}

}  // namespace Lumora
