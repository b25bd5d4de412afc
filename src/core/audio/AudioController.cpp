/*
 * Plays one-shot sounds through a pool of voices and keeps the volume of each audio type, all in
 * one state per engine. PlaySound scales by the sound volume, drops plays that come too soon after
 * the last, then takes a free voice. SetVolume stores the value, asks for a save and tells the
 * listeners. Init supplies the clip library, the pool and the saved volumes; the back end and the
 * clock are installed separately.
 */
#include "core/audio/AudioController.h"

#include "core/save/SaveController.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <array>
#include <chrono>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Lumora {
namespace {

// The sound service of one engine.
struct State {
    std::chrono::steady_clock::time_point madeAt = std::chrono::steady_clock::now();
    IAudioBackend* backend = nullptr;
    std::function<double()> clock;
    bool initialized = false;
    AudioClips clips;
    AudioSave* save = nullptr;  // owned by the save controller
    // Voices handed out by the back end; an entry is reused once its sound has ended.
    std::vector<AudioVoiceId> sources;
    std::unordered_map<uint32_t, double> lastStart;  // by clip id: when it last started
    std::array<float, kAudioTypeCount> volumes{1.0f, 1.0f};
    int nextListenerId = 1;
    std::vector<std::pair<int, AudioController::VolumeChangedListener>> listeners;
};

State& TheState() { return Engine::CurrentService<State>(); }

// Seconds on the installed clock, or since this state was made. Times in lastStart come from
// whichever clock was in use, so changing it after sounds have played makes the intervals
// meaningless.
double Now() {
    const State& state = TheState();
    if (state.clock) return state.clock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - state.madeAt).count();
}

int IndexOf(AudioType type) { return static_cast<int>(type); }

}  // namespace

void AudioController::SetBackend(IAudioBackend* backend) { TheState().backend = backend; }
IAudioBackend* AudioController::Backend() {
    // Asked while things go too (a music source stopping its music): it makes nothing.
    const State* state = Engine::FindCurrentService<State>();
    return state ? state->backend : nullptr;
}
void AudioController::SetClock(std::function<double()> clock) { TheState().clock = std::move(clock); }

void AudioController::Init(const AudioClips* audioClips, int audioSourcesPoolSize) {
    State& state = TheState();
    if (state.initialized) {
        Log::Warning("[AudioController]: Init was called again; the first library and volumes are kept");
        return;
    }
    // Returns with initialized still false, so a later Init with a library can succeed.
    if (!audioClips) {
        Log::Error("[AudioController]: Audio Clips is NULL! Please assign audio clips scriptable on Audio Controller script.");
        return;
    }
    // Not fatal: the library and volumes still load, and PlaySound returns quietly until
    // SetBackend provides one.
    if (!state.backend) Log::Error("[AudioController]: No audio back end is installed; sounds are not played");
    state.clips = *audioClips;
    // A size of zero or less starts with no voices; PlaySound adds them as needed.
    state.sources.assign(audioSourcesPoolSize > 0 ? static_cast<size_t>(audioSourcesPoolSize) : 0, AudioVoiceId{});
    state.save = SaveController::GetSaveObject<AudioSave>(SAVE_NAME);
    // Without a save object the volumes stay at 1 and SetVolume requests no save.
    if (state.save) {
        // Applied quietly: nothing has changed from the player's point of view, and listeners
        // read the volumes when they start.
        for (const VolumeData& data : state.save->VolumeDatas()) {
            state.volumes[IndexOf(data.audioType)] = ClampVolume(data.volume);
        }
    }
    state.initialized = true;
}

bool AudioController::IsInitialized() { return TheState().initialized; }

void AudioController::PlaySound(const AudioClip& clip, float volumePercentage, float pitch, float minDelay) {
    State& state = TheState();
    if (!clip.IsValid()) {
        Log::Error("[AudioController]: Audio clip is null");
        return;
    }
    if (!state.backend) return;
    const float volume = GetVolume(AudioType::Sound) * volumePercentage;
    // Written as a negation so that NaN is rejected along with zero and negative volumes. A muted
    // play also leaves lastStart alone.
    if (!(volume > 0.0f)) return;

    const double now = Now();
    auto last = state.lastStart.find(clip.id.value);
    // With a minDelay of 0.07 and a last start at 10.00, a play at 10.05 is dropped and one at
    // 10.08 goes through. A minDelay of 0 skips the test, yet that play is still recorded below
    // and can hold back a later throttled one.
    if (minDelay > 0.0f && last != state.lastStart.end() && now - last->second < minDelay) return;

    AudioVoiceId* source = nullptr;
    for (AudioVoiceId& candidate : state.sources) {
        if (!state.backend->IsPlaying(candidate)) {
            source = &candidate;
            break;
        }
    }
    // When every voice is busy the pool grows instead of cutting a sound off: with 4 of 4 playing,
    // a fifth is added and stays for reuse.
    if (!source) source = &state.sources.emplace_back();
    *source = state.backend->PlayOneShot(clip.id, volume, pitch);
    // A play the back end refused is not recorded, so the next attempt is not throttled by it.
    if (source->IsValid()) state.lastStart[clip.id.value] = now;
}

void AudioController::SetVolume(AudioType audioType, float volume) {
    State& state = TheState();
    if (!IsKnownAudioType(IndexOf(audioType))) {
        Log::Error("[AudioController]: Unknown audio type " + std::to_string(IndexOf(audioType)));
        return;
    }
    const float clamped = ClampVolume(volume);
    float& current = state.volumes[IndexOf(audioType)];
    // Compared after clamping, so a request that ends at the current value causes no save and no
    // callbacks.
    if (current == clamped) return;
    current = clamped;
    if (state.save) SaveController::MarkAsSaveIsRequired();
    // A copy, so that a listener may subscribe or unsubscribe while it is called.
    const auto listeners = state.listeners;
    // The new volume is already stored, so GetVolume agrees with the argument. A listener removed
    // during this round is still called in it.
    for (const auto& [id, listener] : listeners) listener(audioType, clamped);
}

float AudioController::GetVolume(AudioType audioType) {
    const int index = IndexOf(audioType);
    // An unknown type reads as silent, so IsAudioTypeActive returns false for it.
    return IsKnownAudioType(index) ? TheState().volumes[index] : 0.0f;
}

bool AudioController::IsAudioTypeActive(AudioType audioType) { return GetVolume(audioType) > 0.0f; }

int AudioController::AddVolumeChangedListener(VolumeChangedListener listener) {
    State& state = TheState();
    // Real ids start at 1, so 0 means "not subscribed", and removing it matches nothing.
    if (!listener) return 0;
    const int id = state.nextListenerId++;
    state.listeners.emplace_back(id, std::move(listener));
    return id;
}

void AudioController::RemoveVolumeChangedListener(int id) {
    // Also called while things go (a music source): it neither makes the service nor needs an engine.
    if (State* state = Engine::FindCurrentService<State>()) {
        std::erase_if(state->listeners, [id](const auto& entry) { return entry.first == id; });
    }
}

AudioClips& AudioController::GetAudioClips() { return TheState().clips; }

size_t AudioController::SourceCount() { return TheState().sources.size(); }

}  // namespace Lumora
