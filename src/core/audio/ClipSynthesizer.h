#pragma once

#include <cstddef>
#include <vector>

namespace Lumora {

// The game's sounds, made from oscillators and noise instead of recorded files: mono float PCM
// in -1..1 at SampleRate(). Deterministic: the same rate always gives the same samples. Every
// sound starts and ends at silence, so nothing clicks; MusicBar loops without a seam.
class ClipSynthesizer {
public:
    enum class Sound {
        ButtonClick,
        Hit,
        Shot,
        Explosion,
        BuffSweep,
        DebuffSweep,
        WinJingle,
        LoseJingle,
        Heal,
        Reward,
        Coin,
        Scream1,
        Scream2,
        Scream3,
        MusicBar,
    };

    static constexpr int kDefaultSampleRate = 22050;
    static constexpr int kMinSampleRate = 8000;
    static constexpr int kMaxSampleRate = 192000;
    static constexpr int kScreamVariants = 3;
    static constexpr float kMusicBarSeconds = 4.0f;  // two bars of 4/4 at 120 beats per minute

    // A rate outside kMinSampleRate..kMaxSampleRate is logged and replaced by the default.
    explicit ClipSynthesizer(int sampleRate = kDefaultSampleRate);

    int SampleRate() const { return sampleRate_; }

    // The samples of a sound, as the functions below make them.
    std::vector<float> Synthesize(Sound sound) const;
    // How many samples the sound has, without making them (a silent back end needs no more).
    size_t SampleCount(Sound sound) const;

    std::vector<float> ButtonClick() const;
    std::vector<float> Hit() const;
    std::vector<float> Shot() const;
    std::vector<float> Explosion() const;  // an obstacle breaking
    std::vector<float> BuffSweep() const;    // rising
    std::vector<float> DebuffSweep() const;  // falling
    std::vector<float> WinJingle() const;
    std::vector<float> LoseJingle() const;
    std::vector<float> Heal() const;
    std::vector<float> Reward() const;
    std::vector<float> Coin() const;  // a coin picked up: short and bright, for quick runs of them
    // variant 0..kScreamVariants-1 (others wrap around)
    std::vector<float> Scream(int variant) const;
    std::vector<float> MusicBar() const;

private:
    static double Seconds(Sound sound);

    int sampleRate_;
};

}  // namespace Lumora
