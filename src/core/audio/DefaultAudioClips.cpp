#include "core/audio/DefaultAudioClips.h"

#include "core/audio/ClipSynthesizer.h"

#include <string>

namespace Lumora {

AudioClips BuildDefaultAudioClips(IAudioBackend& backend) {
    const ClipSynthesizer synth;
    const int rate = synth.SampleRate();
    auto add = [&](const char* name, const std::vector<float>& samples) {
        return AudioClip::Register(backend, name, samples, rate);
    };
    AudioClips clips;
    clips.buttonSound = add("button", synth.ButtonClick());
    clips.objectHit = add("object_hit", synth.Hit());
    clips.shot = add("shot", synth.Shot());
    clips.obstcleDestroyed = add("obstacle_destroyed", synth.Explosion());
    clips.buff = add("buff", synth.BuffSweep());
    clips.debuff = add("debuff", synth.DebuffSweep());
    clips.win = add("win", synth.WinJingle());
    clips.lose = add("lose", synth.LoseJingle());
    clips.heal = add("heal", synth.Heal());
    clips.reward = add("reward", synth.Reward());
    for (int i = 0; i < ClipSynthesizer::kScreamVariants; ++i) {
        clips.screams.push_back(add(("scream_" + std::to_string(i + 1)).c_str(), synth.Scream(i)));
    }
    clips.shotClipHandler = AudioClipHandler(clips.shot);
    return clips;
}

AudioClip BuildDefaultMusicClip(IAudioBackend& backend) {
    const ClipSynthesizer synth;
    return AudioClip::Register(backend, "music", synth.MusicBar(), synth.SampleRate());
}

}  // namespace Lumora
