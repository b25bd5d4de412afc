/*
 * Plays authored sounds by name through one player per engine. Awake settles which player is the
 * instance and fills each sound's source from its authored data. Play and Pause, called directly
 * or through OnMessage, find the sound with Prepare and pass its source to the engine's audio.
 * Update then advances the sources every frame.
 */
#include "publisher/AudioManager.h"

#include "core/audio/AudioController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace Lumora {
namespace {

// The first sound player made on one engine.
struct AudioManagerState {
    Ref<AudioManager> instance;
};

// A uniform draw within half the variance either way.
float Vary(World& world, float value, float variance) {
    // With value 0.75 and variance 0.1 the factor lies between 0.95 and 1.05, so the result lies
    // between 0.7125 and 0.7875.
    return value * (1.0f + world.GetRandom().Range(-variance / 2.0f, variance / 2.0f));
}

}  // namespace

void Sound::Describe(FieldBuilder<Sound>& fields) {
    fields.Field("name", &Sound::name)
        .Field("clip", &Sound::clip)
        .Field("volume", &Sound::volume)
        .Field("volumeVariance", &Sound::volumeVariance)
        .Field("pitch", &Sound::pitch)
        .Field("pitchVariance", &Sound::pitchVariance)
        .Field("loop", &Sound::loop)
        .Field("mixerGroup", &Sound::mixerGroup);
}

void AudioManager::Describe(FieldBuilder<AudioManager>& fields) {
    fields.Field("mixerGroup", &AudioManager::mixerGroup_).Field("sounds", &AudioManager::sounds_);
}

AudioManager* AudioManager::Instance() { return Engine::CurrentService<AudioManagerState>().instance.Get(); }

void AudioManager::Awake() {
    AudioManagerState& state = Engine::CurrentService<AudioManagerState>();
    // Destruction waits for the end of the frame, so a later player still goes on to set up its
    // sources below.
    if (state.instance) {
        GetWorld().Destroy(GetGameObject());
    } else {
        state.instance = this;
        GetWorld().SetPersistent(GetGameObject());
    }
    Engine* engine = Engine::Of(GetWorld());
    for (Sound& sound : sounds_) {
        SoundSource& source = sound.source;
        // Without an engine the clip id stays invalid, and each sound logs the warning below. Such
        // a sound remains in the list, so Prepare still finds it.
        source.clip = engine ? engine->GetAudio().FindClip(sound.clip) : AudioClipId{};
        source.loop = sound.loop;
        source.outputAudioMixerGroup = mixerGroup_;
        if (!source.clip.IsValid()) {
            Log::Warning("[AudioManager]: sound \"" + sound.name + "\" names no known clip \"" + sound.clip + "\"");
        }
    }
}

// The first sound of that name wins when names repeat. The pointer leads into sounds_, so it must
// not be kept across a change to that vector. Pause comes through here too, so it also takes two
// draws from the world's random generator.
Sound* AudioManager::Prepare(std::string_view name) {
    for (Sound& sound : sounds_) {
        if (sound.name != name) continue;
        sound.source.volume = Vary(GetWorld(), sound.volume, sound.volumeVariance);
        sound.source.pitch = Vary(GetWorld(), sound.pitch, sound.pitchVariance);
        return &sound;
    }
    Log::Warning("Sound: " + std::string(name) + " not found!");
    return nullptr;
}

void AudioManager::Play(std::string_view name) {
    Sound* sound = Prepare(name);
    Engine* engine = Engine::Of(GetWorld());
    if (!sound || !engine) return;
    // The player's sound volume (the settings page) applies here too.
    sound->source.Play(engine->GetAudio(), AudioController::GetVolume(AudioType::Sound));
}

void AudioManager::Pause(std::string_view name) {
    Sound* sound = Prepare(name);
    Engine* engine = Engine::Of(GetWorld());
    if (sound && engine) sound->source.Pause(engine->GetAudio());
}

void AudioManager::Update() {
    Engine* engine = Engine::Of(GetWorld());
    if (!engine) return;
    for (Sound& sound : sounds_) sound.source.Update(engine->GetAudio());
}

// The result tells whether the method is known, not whether the sound is: "Play" with an unknown
// name logs the warning and still returns true.
bool AudioManager::OnMessage(std::string_view method, const std::string& argument) {
    if (method == "Play") {
        Play(argument);
    } else if (method == "Pause") {
        Pause(argument);
    } else {
        return false;
    }
    return true;
}

}  // namespace Lumora
