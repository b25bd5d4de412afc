/*
 * Builds each sound by adding short enveloped tones and noise bursts into one buffer and then
 * scaling that buffer to a fixed peak. Synthesize picks the recipe for a sound; the recipe sizes a
 * Mix from Seconds, adds its parts at start times in seconds, and ends with Finish, which hands
 * the buffer over. SampleCount uses the same length table and rounding, so it agrees with the size
 * of the synthesized result. The recipes share no changing state and can run in any order.
 */
#include "core/audio/ClipSynthesizer.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <string>

namespace Lumora {
namespace {

// Triangle and Saw begin at -1 and Square at 1 when the phase is 0, so they depend on the envelope
// starting at 0 to avoid a jump.
enum class Wave { Sine, Triangle, Square, Saw };

// phase in cycles, 0..1
float Oscillate(Wave wave, double phase) {
    switch (wave) {
        case Wave::Sine: return static_cast<float>(std::sin(2.0 * std::numbers::pi * phase));
        // The triangle rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back the
        // same way.
        case Wave::Triangle: return static_cast<float>(1.0 - 4.0 * std::abs(phase - 0.5));
        case Wave::Square: return phase < 0.5 ? 1.0f : -1.0f;
        case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0);
    }
    return 0.0f;
}

// Every part fades in and out over at least this long, so that no part starts or stops with a
// jump (which is heard as a click).
constexpr double kEdgeSeconds = 0.004;

// The envelope of a part of the given length at time t: a linear attack, an exponential decay
// (decay is its time constant; 0 holds the level), and a short linear fade at the end.
double Envelope(double t, double seconds, double attack, double decay) {
    // An attack shorter than kEdgeSeconds is lengthened to it: the 0.001 used by many parts below
    // really ramps over 0.004 s. This also keeps the division away from zero.
    const double in = std::min(1.0, t / std::max(attack, kEdgeSeconds));
    // Stays at 1 until the last 4 ms, then falls in a line; 1 ms before the end it is 0.25. The
    // clamp covers a t past the end.
    const double out = std::clamp((seconds - t) / kEdgeSeconds, 0.0, 1.0);
    const double body = decay > 0.0 ? std::exp(-t / decay) : 1.0;
    return in * body * out;
}

// The recipes fill Tone and Noise by position, so reordering or inserting fields silently changes
// the sounds. Fields left off at the end keep the defaults here, which mean no vibrato.
struct Tone {
    Wave wave = Wave::Sine;
    double startHz = 440.0;
    double endHz = 440.0;  // an exponential glide from startHz
    double seconds = 0.1;
    double attack = 0.0;
    double decay = 0.0;
    double gain = 1.0;
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // a fraction of the frequency
};

struct Noise {
    double seconds = 0.1;
    double attack = 0.0;
    double decay = 0.0;
    double gain = 1.0;
    // One-pole low-pass coefficient (1 = unfiltered, towards 0 = darker), glided over the part.
    double startFilter = 1.0;
    double endFilter = 1.0;
    // Parts with different seeds get different noise; a seed of 0 is played as 1.
    uint32_t seed = 1;
};

// A fixed-length buffer that parts are mixed into.
class Mix {
public:
    // The length is fixed here and later parts never extend it, so the seconds given must cover
    // the end of the last part.
    Mix(int rate, double seconds) : rate_(rate), samples_(SampleCount(rate, seconds), 0.0f) {}

    static size_t SampleCount(int rate, double seconds) { return static_cast<size_t>(std::lround(seconds * rate)); }

    void Add(double at, const Tone& tone) {
        double phase = 0.0;
        // The glide multiplies by equal factors in equal times: from 880 to 220 Hz the ratio is
        // 0.25, and halfway through the tone is at 440 Hz. startHz must not be 0.
        const double ratio = tone.endHz / tone.startHz;
        ForEach(at, tone.seconds, [&](double t, float& sample) {
            const double glide = tone.startHz * std::pow(ratio, t / tone.seconds);
            const double vibrato = 1.0 + tone.vibratoDepth * std::sin(2.0 * std::numbers::pi * tone.vibratoHz * t);
            sample += static_cast<float>(tone.gain * Envelope(t, tone.seconds, tone.attack, tone.decay)) *
                      Oscillate(tone.wave, phase);
            // Phase is summed sample by sample instead of computed as frequency times t, so the
            // wave stays continuous while glide and vibrato change the frequency. Taking off the
            // whole cycles keeps it in the 0..1 range that Oscillate expects.
            phase += glide * vibrato / rate_;
            phase -= std::floor(phase);
        });
    }

    void Add(double at, const Noise& noise) {
        // xorshift never leaves a state of 0, which would turn the whole burst into a constant,
        // hence the replacement by 1.
        uint32_t state = noise.seed ? noise.seed : 1;
        double filtered = 0.0;
        ForEach(at, noise.seconds, [&](double t, float& sample) {
            // xorshift32: the same sequence for the same seed on every platform
            state ^= state << 13;
            state ^= state >> 17;
            state ^= state << 5;
            // Dividing by 2 to the 31st maps the 32-bit state to 0..2, and the subtraction centres
            // it on 0.
            const double white = state / 2147483648.0 - 1.0;
            const double coefficient = noise.startFilter + (noise.endFilter - noise.startFilter) * (t / noise.seconds);
            // Moves the output a fraction of the way to the new white value. At 1 it equals the
            // white noise; at 0.1 it covers a tenth of the gap, which smooths out the fast
            // changes.
            filtered += coefficient * (white - filtered);
            sample += static_cast<float>(noise.gain * Envelope(t, noise.seconds, noise.attack, noise.decay) * filtered);
        });
    }

    // Scales the loudest sample to peak.
    std::vector<float> Finish(float peak) && {
        // Because the result is scaled by its own loudest sample, the gains in a recipe only set
        // the balance between its parts. With a loudest sample of 1.4 and a peak of 0.35,
        // everything is multiplied by 0.25.
        float loudest = 0.0f;
        for (float sample : samples_) loudest = std::max(loudest, std::abs(sample));
        // A silent or empty buffer is returned as it is, since there is no peak to divide by.
        if (loudest > 0.0f) {
            const float scale = peak / loudest;
            for (float& sample : samples_) sample *= scale;
        }
        // Moves the samples out, which is why Finish can only be called on an expiring Mix; the
        // mix is used up afterwards.
        return std::move(samples_);
    }

private:
    // Calls fn for each sample of a part with the time since the part began, not since the sound
    // began, so envelopes and glides start at 0 wherever the part is placed. The start time must
    // not be negative.
    template <typename Fn>
    void ForEach(double at, double seconds, Fn&& fn) {
        const size_t first = static_cast<size_t>(std::lround(at * rate_));
        // Rounded down, so t stays below the part's length: 0.05 s at 22050 Hz gives 1102 samples,
        // and the last has already faded to about 0.017.
        const size_t count = static_cast<size_t>(seconds * rate_);
        // A part that runs past the buffer is cut there without its closing fade, so start plus
        // length should stay within Seconds for that sound.
        for (size_t i = 0; i < count && first + i < samples_.size(); ++i) {
            fn(static_cast<double>(i) / rate_, samples_[first + i]);
        }
    }

    int rate_;
    std::vector<float> samples_;
};

struct ScreamVoice {
    double startHz;
    double seconds;
    double vibratoHz;
    uint32_t seed;
};
// Seconds and Scream both read this table, so a longer voice lengthens its buffer too.
constexpr ScreamVoice kScreamVoices[] = {
    {820.0, 0.55, 7.0, 101},
    {700.0, 0.65, 8.5, 202},
    {980.0, 0.5, 9.0, 303},
};
// Scream wraps its index by kScreamVariants, so a table of another size would be read out of
// bounds or leave voices unreachable.
static_assert(std::size(kScreamVoices) == ClipSynthesizer::kScreamVariants);

constexpr float kSoundPeak = 0.35f;  // -9 dBFS: room for several sounds and the music at once
constexpr float kMusicPeak = 0.2f;   // under the sounds

// Equal-tempered note frequencies used below.
constexpr double kA2 = 110.0, kC3 = 130.81, kE4 = 329.63, kF4 = 349.23, kFs4 = 369.99, kG4 = 392.0, kA3 = 220.0,
                 kC4 = 261.63, kG3 = 196.0, kC5 = 523.25, kE5 = 659.25, kG5 = 783.99, kB5 = 987.77, kC6 = 1046.5,
                 kE6 = 1318.51, kB6 = 1975.53, kE7 = 2637.02;

}  // namespace

ClipSynthesizer::ClipSynthesizer(int sampleRate) : sampleRate_(sampleRate) {
    // Both limits themselves are accepted. Replacing other rates here means that the mixing code
    // never divides by a zero rate or sizes a buffer from a negative one.
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate) {
        Log::Warning("[Audio]: Sample rate " + std::to_string(sampleRate) + " is not usable; " +
                     std::to_string(kDefaultSampleRate) + " is used");
        sampleRate_ = kDefaultSampleRate;
    }
}

// The length of every sound, in one place: the sounds mix into buffers of this length, and a
// silent back end learns it without any mixing.
double ClipSynthesizer::Seconds(Sound sound) {
    switch (sound) {
        case Sound::ButtonClick: return 0.06;
        case Sound::Hit: return 0.14;
        case Sound::Shot: return 0.18;
        case Sound::Explosion: return 0.9;
        case Sound::BuffSweep: return 0.4;
        case Sound::DebuffSweep: return 0.45;
        case Sound::WinJingle: return 1.0;
        case Sound::LoseJingle: return 1.25;
        case Sound::Heal: return 0.6;
        case Sound::Reward: return 0.45;
        case Sound::Coin: return 0.22;
        // The extra 0.02 s leaves a short silent tail after the voice: 0.55 s becomes 0.57 s.
        case Sound::Scream1: return kScreamVoices[0].seconds + 0.02;
        case Sound::Scream2: return kScreamVoices[1].seconds + 0.02;
        case Sound::Scream3: return kScreamVoices[2].seconds + 0.02;
        case Sound::MusicBar: return kMusicBarSeconds;
    }
    // A value outside the enumeration has no length, which matches the empty result of Synthesize.
    return 0.0;
}

// Goes through the same rounding as the Mix constructor; MusicBar at 22050 Hz gives 4 * 22050 =
// 88200 samples.
size_t ClipSynthesizer::SampleCount(Sound sound) const { return Mix::SampleCount(sampleRate_, Seconds(sound)); }

std::vector<float> ClipSynthesizer::Synthesize(Sound sound) const {
    switch (sound) {
        case Sound::ButtonClick: return ButtonClick();
        case Sound::Hit: return Hit();
        case Sound::Shot: return Shot();
        case Sound::Explosion: return Explosion();
        case Sound::BuffSweep: return BuffSweep();
        case Sound::DebuffSweep: return DebuffSweep();
        case Sound::WinJingle: return WinJingle();
        case Sound::LoseJingle: return LoseJingle();
        case Sound::Heal: return Heal();
        case Sound::Reward: return Reward();
        case Sound::Coin: return Coin();
        case Sound::Scream1: return Scream(0);
        case Sound::Scream2: return Scream(1);
        case Sound::Scream3: return Scream(2);
        case Sound::MusicBar: return MusicBar();
    }
    return {};
}

std::vector<float> ClipSynthesizer::ButtonClick() const {
    Mix mix(sampleRate_, Seconds(Sound::ButtonClick));
    mix.Add(0.0, Tone{Wave::Sine, 1400.0, 900.0, 0.05, 0.001, 0.012, 1.0});
    mix.Add(0.0, Tone{Wave::Square, 700.0, 700.0, 0.02, 0.001, 0.006, 0.3});
    return std::move(mix).Finish(kSoundPeak);
}

std::vector<float> ClipSynthesizer::Hit() const {
    Mix mix(sampleRate_, Seconds(Sound::Hit));
    mix.Add(0.0, Noise{0.12, 0.001, 0.03, 1.0, 0.35, 0.1, 11});
    mix.Add(0.0, Tone{Wave::Triangle, 260.0, 110.0, 0.12, 0.001, 0.04, 0.8});
    return std::move(mix).Finish(kSoundPeak);
}

std::vector<float> ClipSynthesizer::Shot() const {
    Mix mix(sampleRate_, Seconds(Sound::Shot));
    // The filter closes from 0.8 to 0.15 during the burst, so it starts bright and ends dull,
    // while the square tone below drops two octaves in 0.1 s.
    mix.Add(0.0, Noise{0.16, 0.001, 0.035, 1.0, 0.8, 0.15, 23});
    mix.Add(0.0, Tone{Wave::Square, 520.0, 130.0, 0.1, 0.001, 0.03, 0.35});
    return std::move(mix).Finish(kSoundPeak);
}

std::vector<float> ClipSynthesizer::Explosion() const {
    Mix mix(sampleRate_, Seconds(Sound::Explosion));
    // The long rumble darkens as its filter falls to 0.03, and ends at 0.85 s, inside the 0.9 s
    // buffer.
    mix.Add(0.0, Noise{0.85, 0.003, 0.25, 1.0, 0.25, 0.03, 37});
    mix.Add(0.0, Tone{Wave::Sine, 90.0, 38.0, 0.8, 0.005, 0.3, 0.9});
    mix.Add(0.0, Noise{0.15, 0.001, 0.04, 0.5, 0.9, 0.5, 41});  // the first crack
    return std::move(mix).Finish(kSoundPeak);
}

std::vector<float> ClipSynthesizer::BuffSweep() const {
    Mix mix(sampleRate_, Seconds(Sound::BuffSweep));
    mix.Add(0.0, Tone{Wave::Triangle, 330.0, 1320.0, 0.38, 0.01, 0.3, 0.8});
    // Both ends are twice those of the tone above, so this layer stays exactly one octave higher
    // throughout the sweep.
    mix.Add(0.0, Tone{Wave::Sine, 660.0, 2640.0, 0.38, 0.01, 0.3, 0.25});
    return std::move(mix).Finish(kSoundPeak);
}

std::vector<float> ClipSynthesizer::DebuffSweep() const {
    Mix mix(sampleRate_, Seconds(Sound::DebuffSweep));
    mix.Add(0.0, Tone{Wave::Triangle, 880.0, 220.0, 0.42, 0.01, 0.35, 0.8});
    // Half the frequencies of the tone above, which keeps this layer one octave below it all the
    // way down.
    mix.Add(0.0, Tone{Wave::Sine, 440.0, 110.0, 0.42, 0.01, 0.35, 0.3});
    return std::move(mix).Finish(kSoundPeak);
}

std::vector<float> ClipSynthesizer::WinJingle() const {
    Mix mix(sampleRate_, Seconds(Sound::WinJingle));
    const double notes[] = {kC5, kE5, kG5};
    // The notes start 0.12 s apart but last 0.14 s, so each fades out under the next; the third
    // runs 0.02 s into the closing chord at 0.36 s.
    for (int i = 0; i < 3; ++i) mix.Add(0.12 * i, Tone{Wave::Triangle, notes[i], notes[i], 0.14, 0.005, 0.12, 0.7});
    mix.Add(0.36, Tone{Wave::Triangle, kC6, kC6, 0.6, 0.005, 0.35, 0.8});
    mix.Add(0.36, Tone{Wave::Sine, kE6, kE6, 0.6, 0.005, 0.3, 0.3});
    return std::move(mix).Finish(kSoundPeak);
}

std::vector<float> ClipSynthesizer::LoseJingle() const {
    Mix mix(sampleRate_, Seconds(Sound::LoseJingle));
    const double notes[] = {kG4, kFs4, kF4};
    for (int i = 0; i < 3; ++i) mix.Add(0.25 * i, Tone{Wave::Triangle, notes[i], notes[i], 0.24, 0.01, 0.2, 0.7});
    // The last note sags to 97% of its pitch, about half a semitone, with a 1% vibrato at 5 Hz. It
    // ends at 0.75 + 0.48 = 1.23 s, just inside the 1.25 s buffer.
    mix.Add(0.75, Tone{Wave::Triangle, kE4, kE4 * 0.97, 0.48, 0.01, 0.4, 0.8, 5.0, 0.01});
    mix.Add(0.75, Tone{Wave::Saw, kE4 / 2.0, kE4 / 2.0 * 0.97, 0.48, 0.01, 0.3, 0.15});
    return std::move(mix).Finish(kSoundPeak);
}

std::vector<float> ClipSynthesizer::Heal() const {
    Mix mix(sampleRate_, Seconds(Sound::Heal));
    const double notes[] = {660.0, 880.0, 1320.0};
    for (int i = 0; i < 3; ++i) {
        // Each note lasts far longer than the 0.08 s step, so all three sound together from 0.16 s
        // to 0.4 s.
        mix.Add(0.08 * i, Tone{Wave::Sine, notes[i], notes[i], 0.4, 0.01, 0.2, 0.6, 6.0, 0.01});
    }
    return std::move(mix).Finish(kSoundPeak);
}

std::vector<float> ClipSynthesizer::Reward() const {
    Mix mix(sampleRate_, Seconds(Sound::Reward));
    // A decay of 0 holds this note level until its closing fade, which reaches silence just as the
    // next two parts begin at 0.08 s.
    mix.Add(0.0, Tone{Wave::Sine, kB5, kB5, 0.08, 0.002, 0.0, 0.7});
    mix.Add(0.08, Tone{Wave::Sine, kE6, kE6, 0.35, 0.002, 0.15, 0.8});
    mix.Add(0.08, Tone{Wave::Square, kE6, kE6, 0.35, 0.002, 0.08, 0.12});
    return std::move(mix).Finish(kSoundPeak);
}

std::vector<float> ClipSynthesizer::Coin() const {
    Mix mix(sampleRate_, Seconds(Sound::Coin));
    // Two quick bell-like partials a fifth apart (a metal ring is inharmonic: the upper one is
    // a little sharp), the second struck just after the first, over a tick of bright noise.
    mix.Add(0.0, Noise{0.012, 0.0005, 0.003, 0.35, 1.0, 0.6, 53});
    mix.Add(0.0, Tone{Wave::Sine, kB6, kB6, 0.07, 0.001, 0.03, 0.6});
    mix.Add(0.0, Tone{Wave::Sine, kB6 * 2.76, kB6 * 2.76, 0.05, 0.001, 0.012, 0.15});
    // Begins 15 ms before the first strike has ended, so the two overlap, and finishes at 0.215 s
    // of the 0.22 s buffer.
    mix.Add(0.055, Tone{Wave::Sine, kE7, kE7, 0.16, 0.001, 0.05, 0.8});
    mix.Add(0.055, Tone{Wave::Triangle, kE7 * 1.504, kE7 * 1.504, 0.12, 0.001, 0.025, 0.18});
    return std::move(mix).Finish(kSoundPeak);
}

std::vector<float> ClipSynthesizer::Scream(int variant) const {
    // The second remainder handles negative numbers, for which % gives a negative result: -1
    // becomes 2, and 4 becomes 1.
    const int index = ((variant % kScreamVariants) + kScreamVariants) % kScreamVariants;
    const ScreamVoice& voice = kScreamVoices[index];
    // Needs Scream1 to Scream3 to be consecutive in the enumeration and in the order of
    // kScreamVoices.
    Mix mix(sampleRate_, Seconds(static_cast<Sound>(static_cast<int>(Sound::Scream1) + index)));
    const double endHz = voice.startHz * 0.45;
    mix.Add(0.0, Tone{Wave::Saw, voice.startHz, endHz, voice.seconds, 0.03, 0.4, 0.6, voice.vibratoHz, 0.04});
    // Uses the same glide ratio and vibrato as the saw, so the two stay at a steady 1.5 to 1 while
    // the pitch falls.
    mix.Add(0.0, Tone{Wave::Sine, voice.startHz * 1.5, endHz * 1.5, voice.seconds, 0.03, 0.4, 0.3, voice.vibratoHz, 0.04});
    mix.Add(0.0, Noise{voice.seconds, 0.02, 0.3, 0.35, 0.5, 0.2, voice.seed});  // breath
    return std::move(mix).Finish(kSoundPeak);
}

std::vector<float> ClipSynthesizer::MusicBar() const {
    // The tempo is tied to kMusicBarSeconds: two bars of four beats at 0.5 s fill exactly 4 s.
    // Changing one without the other cuts the bars or leaves a gap in the loop.
    constexpr double kBeat = 0.5;  // 120 beats per minute
    Mix mix(sampleRate_, Seconds(Sound::MusicBar));
    // Bar 1 on C major, bar 2 on A minor; every part ends before the loop point.
    const double bass[2] = {kC3, kA2};
    const double arpeggio[2][4] = {{kC4, kE4, kG4, kE4}, {kA3, kC4, kE4, kC4}};
    for (int bar = 0; bar < 2; ++bar) {
        const double barStart = bar * 4 * kBeat;
        for (int beat = 0; beat < 4; ++beat) {
            const double at = barStart + beat * kBeat;
            mix.Add(at, Tone{Wave::Triangle, bass[bar], bass[bar], 0.45, 0.01, 0.2, 0.6});
            if (beat % 2 == 0) mix.Add(at, Tone{Wave::Sine, 110.0, 45.0, 0.15, 0.002, 0.06, 0.8});  // kick
            // Noise falls on the half beat, between the bass notes. The seeds run from 7 to 14, so
            // no two of the eight bursts are alike.
            mix.Add(at + kBeat / 2, Noise{0.05, 0.001, 0.015, 0.15, 1.0, 1.0, static_cast<uint32_t>(7 + bar * 4 + beat)});
        }
        for (int step = 0; step < 8; ++step) {
            // Eight half-beat steps play the four-note figure twice per bar. The last step starts
            // at 3.75 s and ends at 3.97 s, before the loop point.
            const double note = arpeggio[bar][step % 4];
            mix.Add(barStart + step * kBeat / 2, Tone{Wave::Triangle, note, note, 0.22, 0.005, 0.12, 0.35});
        }
    }
    mix.Add(0.0, Tone{Wave::Sine, kG3, kG3, 1.9, 0.3, 0.0, 0.12});  // a soft pad under bar 1
    return std::move(mix).Finish(kMusicPeak);
}

}  // namespace Lumora
