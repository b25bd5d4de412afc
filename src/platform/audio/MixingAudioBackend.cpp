/*
 * Renders voices and music in software, one block per Update, and passes the calls on to a device
 * if there is one. Registering stores a clip's samples with its resampling step and the device's
 * own id for it; a start then sets a cursor on that clip and adds a log entry. Update turns
 * elapsed time into a number of samples, sums everything into block_, hands the block to the WAV
 * writer and only then ages what plays. Sound and lifetime are kept apart: cursors count clip
 * samples, while remaining and position count seconds.
 */
#include "platform/audio/MixingAudioBackend.h"

#include "platform/audio/PlaybackClock.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Lumora {
namespace {

// Bytes from 0x20 up other than quote and backslash pass unchanged, so UTF-8 names survive as they
// are.
std::string JsonString(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

MixingAudioBackend::MixingAudioBackend(std::unique_ptr<IAudioBackend> device, int sampleRate)
    : device_(std::move(device)), sampleRate_(sampleRate > 0 ? sampleRate : kDefaultSampleRate) {}

MixingAudioBackend::~MixingAudioBackend() {
    std::string error;
    // A recording nobody finished is closed here; a destructor has no caller to answer, so a
    // failure goes to the log.
    if (!Finish(&error)) Log::Error("[Audio]: " + error);
}

std::filesystem::path MixingAudioBackend::SoundLogPath(const std::filesystem::path& wavFile) {
    std::filesystem::path log = wavFile;
    return log.replace_extension(".sounds.jsonl");
}

bool MixingAudioBackend::RecordTo(const std::filesystem::path& wavFile, std::string* error) {
    // The recording state changes only once the file is open, so a failed call leaves an earlier
    // state as it was.
    if (!wav_.Open(wavFile, sampleRate_, error)) return false;
    wavPath_ = wavFile;
    finished_ = false;
    finishedOk_ = true;
    return true;
}

bool MixingAudioBackend::Finish(std::string* error) {
    // finishedOk_ starts out true, so without a recording the answer is success.
    if (finished_ || wavPath_.empty()) return finishedOk_;
    finished_ = true;
    std::string why;
    bool ok = wav_.Close(&why);
    const std::filesystem::path logPath = SoundLogPath(wavPath_);
    // The sound log is written even when closing the WAV failed; why keeps the first failure,
    // since later ones count only while ok is still true.
    if (std::FILE* log = std::fopen(logPath.c_str(), "wb")) {
        for (const SoundStart& start : starts_) {
            std::fprintf(log, "{\"time\":%.6f,\"clip\":%s,\"volume\":%.6g,\"pitch\":%.6g,\"length\":%.6f,\"music\":%s}\n",
                         start.seconds, JsonString(start.clip).c_str(), start.volume, start.pitch, start.length,
                         start.music ? "true" : "false");
        }
        // Buffered output may reach the disk only at fclose, so a full disk can first show here.
        // It stands first in the condition so that the file is closed whatever ok says.
        if (std::fclose(log) != 0 && ok) {
            ok = false;
            why = "writing " + logPath.string() + " failed";
        }
    } else if (ok) {
        ok = false;
        why = "cannot write " + logPath.string();
    }
    finishedOk_ = ok;
    if (!ok && error) *error = why;
    return ok;
}

// The pointer goes into clipData_, which Store may resize, so it must not be kept across a
// registration.
const MixingAudioBackend::Clip* MixingAudioBackend::FindClipData(AudioClipId clip) const {
    if (!clips_.Contains(clip) || clip.value > clipData_.size()) return nullptr;
    return &clipData_[clip.value - 1];
}

AudioClipId MixingAudioBackend::Store(AudioClipId id, std::span<const float> samples, int sampleRate, AudioClipId device) {
    // Ids count from 1 and slots from 0. Registering an id again overwrites its slot, and voices,
    // which hold ids and not pointers, then read the new samples.
    if (clipData_.size() < id.value) clipData_.resize(id.value);
    Clip& clip = clipData_[id.value - 1];
    clip.samples.resize(samples.size());
    // What a device cannot play (not a number) is silence, as the OpenAL back end makes it.
    std::transform(samples.begin(), samples.end(), clip.samples.begin(),
                   [](float s) { return std::isfinite(s) ? s : 0.0f; });
    // A 44100 Hz clip in a 22050 Hz mix gets step 2, so the cursor passes two clip samples for
    // each mixed one.
    clip.step = static_cast<double>(sampleRate) / sampleRate_;
    clip.device = device;
    return id;
}

AudioClipId MixingAudioBackend::RegisterClip(std::string_view name, std::span<const float> samples, int sampleRate) {
    const AudioClipId id = clips_.Register(name, samples.size(), sampleRate);
    if (!id.IsValid()) return id;
    // The device hands out its own ids, which need not equal the ones here, so both are kept.
    const AudioClipId device = device_ ? device_->RegisterClip(name, samples, sampleRate) : AudioClipId{};
    return Store(id, samples, sampleRate, device);
}

AudioClipId MixingAudioBackend::RegisterClipLength(std::string_view name, size_t sampleCount, int sampleRate) {
    const AudioClipId id = clips_.Register(name, sampleCount, sampleRate);
    if (!id.IsValid()) return id;
    const AudioClipId device = device_ ? device_->RegisterClipLength(name, sampleCount, sampleRate) : AudioClipId{};
    // Real zeros of the full length let the mixer treat this clip like any other.
    const std::vector<float> silence(sampleCount, 0.0f);
    return Store(id, silence, sampleRate, device);
}

AudioVoiceId MixingAudioBackend::PlayOneShot(AudioClipId clip, float volume, float pitch) {
    const Clip* data = FindClipData(clip);
    if (!data) {
        Log::Error("[Audio]: cannot play unknown clip " + std::to_string(clip.value));
        return {};
    }
    // The pitch divides the length and scales the step: zero would never end, and a negative one
    // would run the cursor backwards.
    if (!std::isfinite(pitch) || pitch <= 0.0f) {
        Log::Error("[Audio]: cannot play clip \"" + clips_.Name(clip) + "\" at pitch " + std::to_string(pitch));
        return {};
    }
    Voice voice;
    voice.id = AudioVoiceId{nextVoice_++};
    voice.clip = clip;
    voice.volume = ClampVolume(volume);
    voice.step = data->step * pitch;
    // A 3 second clip at pitch 1.5 lasts 2 seconds.
    voice.remaining = static_cast<double>(clips_.Length(clip)) / pitch;
    // The device receives the volume as it was asked for, not the clamped one. Its voice id is
    // kept so that Stop can reach the same sound there.
    if (device_ && data->device.IsValid()) voice.device = device_->PlayOneShot(data->device, volume, pitch);
    voices_.push_back(voice);
    // The time is that of the next sample to be mixed: with 11025 samples produced at 22050 Hz the
    // start is logged at 0.5.
    starts_.push_back({static_cast<double>(produced_) / sampleRate_, clips_.Name(clip), voice.volume, pitch, voice.remaining, false});
    return voice.id;
}

bool MixingAudioBackend::IsPlaying(AudioVoiceId voice) const {
    return voice.IsValid() &&
           std::any_of(voices_.begin(), voices_.end(), [&](const Voice& playing) { return playing.id == voice; });
}

void MixingAudioBackend::Stop(AudioVoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& playing) { return playing.id == voice; });
    if (it == voices_.end()) return;
    if (device_ && it->device.IsValid()) device_->Stop(it->device);
    voices_.erase(it);
}

void MixingAudioBackend::PlayMusic(AudioClipId clip, float volume, bool loop) {
    const Clip* data = FindClipData(clip);
    if (!data) {
        Log::Error("[Audio]: cannot play unknown music clip " + std::to_string(clip.value));
        return;
    }
    if (device_ && data->device.IsValid()) device_->PlayMusic(data->device, volume, loop);
    // Replaces whatever track was playing and starts both counters, seconds and clip samples, from
    // 0.
    music_ = {clip, ClampVolume(volume), loop, true, 0.0, 0.0};
    starts_.push_back({static_cast<double>(produced_) / sampleRate_, clips_.Name(clip), music_.volume, 1.0f,
                       static_cast<double>(clips_.Length(clip)), true});
}

void MixingAudioBackend::SetMusicVolume(float volume) {
    if (device_) device_->SetMusicVolume(volume);
    // Takes effect with the next block, since Update mixes a whole block at one volume.
    music_.volume = ClampVolume(volume);
}

void MixingAudioBackend::StopMusic() {
    if (device_) device_->StopMusic();
    music_.playing = false;
    music_.position = 0.0;
    music_.cursor = 0.0;
}

// The cursor is the caller's and keeps its fraction between blocks, so a voice goes on without a
// jump. Update ignores the result, because lifetimes go by time.
bool MixingAudioBackend::MixVoice(const Clip& clip, double& cursor, double step, float volume, bool loop, size_t count) {
    const std::vector<float>& s = clip.samples;
    const double length = static_cast<double>(s.size());
    // An empty clip has no sample to read and no length to wrap by.
    if (s.empty()) return false;
    for (size_t i = 0; i < count; ++i) {
        if (cursor >= length) {
            if (!loop) return false;
            // Wrapping keeps the overshoot: in a clip of 100 samples, cursor 101.5 becomes 1.5, so
            // the loop stays in step.
            cursor = std::fmod(cursor, length);
        }
        const size_t at = static_cast<size_t>(cursor);
        const float fraction = static_cast<float>(cursor - static_cast<double>(at));
        // Past the last sample the clip fades to the silence it ends in (or to its start when looping).
        const float next = at + 1 < s.size() ? s[at + 1] : (loop ? s[0] : 0.0f);
        // With cursor 2.25, s[2] = 0.4 and s[3] = 0.8, this adds 0.5 times the volume.
        block_[i] += volume * (s[at] + (next - s[at]) * fraction);
        cursor += step;
    }
    return cursor < length || loop;
}

void MixingAudioBackend::Update(float deltaSeconds) {
    // The device comes before the check and judges the time step for itself.
    if (device_) device_->Update(deltaSeconds);
    if (!std::isfinite(deltaSeconds) || deltaSeconds <= 0.0f) return;
    const double dt = deltaSeconds;

    // The mix runs on the summed time, so that rounding never makes it drift from the game's.
    seconds_ += dt;
    // At 22050 Hz a frame of 1/60 second is 367.5 samples; rounding the total instead of each
    // frame gives 368, then 367.
    const auto target = static_cast<uint64_t>(std::llround(seconds_ * sampleRate_));
    // The comparison keeps the unsigned difference from wrapping. A very short frame may yield no
    // samples, yet its time still counts below.
    const size_t count = target > produced_ ? static_cast<size_t>(target - produced_) : 0;
    block_.assign(count, 0.0f);
    for (Voice& voice : voices_) {
        if (const Clip* clip = FindClipData(voice.clip)) MixVoice(*clip, voice.cursor, voice.step, voice.volume, false, count);
    }
    if (music_.playing) {
        if (const Clip* clip = FindClipData(music_.clip)) {
            MixVoice(*clip, music_.cursor, clip->step, music_.volume, music_.loop, count);
        }
    }
    for (float sample : block_) {
        const float level = std::abs(sample);
        peak_ = std::max(peak_, level);
        if (level > 1.0f) ++clipped_;
    }
    // Raised only after mixing, so starts asked for between two updates carry the time at which
    // the next block begins.
    produced_ += count;
    if (keepMix_) mix_.insert(mix_.end(), block_.begin(), block_.end());
    wav_.Append(block_);

    // Lifetimes by time, by the silent back end's rule.
    AgeVoices(voices_, dt);
    if (music_.playing && !AdvanceMusicPosition(music_.position, clips_.Length(music_.clip), music_.loop, dt)) {
        music_.playing = false;
        // AdvanceMusicPosition has already put the position back to 0; the cursor has to follow
        // it.
        music_.cursor = 0.0;
    }
}

}  // namespace Lumora
