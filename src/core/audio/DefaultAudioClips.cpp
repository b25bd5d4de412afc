#include "core/audio/DefaultAudioClips.h"

#include "core/audio/ClipSynthesizer.h"

#include <iterator>
#include <string>
#include <utility>

namespace Lumora {

namespace {

using Sound = ClipSynthesizer::Sound;

// Samples are made only for a back end that plays them; a silent one learns the length alone,
// which is most of the start-up time saved headless.
AudioClip Add(IAudioBackend& backend, const ClipSynthesizer& synth, std::string name, Sound sound) {
    if (!backend.NeedsSamples()) {
        const AudioClipId id = backend.RegisterClipLength(name, synth.SampleCount(sound), synth.SampleRate());
        return {std::move(name), id};
    }
    return AudioClip::Register(backend, std::move(name), synth.Synthesize(sound), synth.SampleRate());
}

}  // namespace

AudioClips BuildDefaultAudioClips(IAudioBackend& backend) {
    const ClipSynthesizer synth;
    auto add = [&](const char* name, Sound sound) { return Add(backend, synth, name, sound); };
    AudioClips clips;
    clips.buttonSound = add("button", Sound::ButtonClick);
    clips.objectHit = add("object_hit", Sound::Hit);
    clips.shot = add("shot", Sound::Shot);
    clips.obstcleDestroyed = add("obstacle_destroyed", Sound::Explosion);
    clips.buff = add("buff", Sound::BuffSweep);
    clips.debuff = add("debuff", Sound::DebuffSweep);
    clips.win = add("win", Sound::WinJingle);
    clips.lose = add("lose", Sound::LoseJingle);
    clips.heal = add("heal", Sound::Heal);
    clips.reward = add("reward", Sound::Reward);
    // Outside the library's slots: content names it (the money's pick-up sound).
    add("coin", Sound::Coin);
    const Sound screams[] = {Sound::Scream1, Sound::Scream2, Sound::Scream3};
    static_assert(std::size(screams) == ClipSynthesizer::kScreamVariants);
    for (int i = 0; i < ClipSynthesizer::kScreamVariants; ++i) {
        clips.screams.push_back(add(("scream_" + std::to_string(i + 1)).c_str(), screams[i]));
    }
    clips.shotClipHandler = AudioClipHandler(clips.shot);
    return clips;
}

AudioClip BuildDefaultMusicClip(IAudioBackend& backend) {
    return Add(backend, ClipSynthesizer(), "music", Sound::MusicBar);
}

}  // namespace Lumora
