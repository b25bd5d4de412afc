/*
 * Checks the generated sound clips by their samples, then the lengths and ids a silent back end is
 * given for them. The table kSounds ties the tests together: one judges the samples of its rows,
 * another compares a row's method with its enum value, and the last matches the rows by position
 * with the registered clips. A synthesizer built with the default rate or with one of a few fixed
 * rates supplies the samples.
 */
#include "core/audio/ClipSynthesizer.h"

#include "core/audio/DefaultAudioClips.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

namespace Lumora {
namespace {

using Make = std::function<std::vector<float>(const ClipSynthesizer&)>;
using Sound = ClipSynthesizer::Sound;

// One row ties a sound's own method to its enum value. Make is a std::function so that plain
// member pointers and the lambdas that bind a scream variant can be called alike, with the
// synthesizer as the argument.
struct SoundCase {
    const char* name;
    Make make;
    Sound sound;
};

// The order matters: the registration test pairs its slots with these rows by index. A new sound
// needs a row here and a slot at the same place there.
const SoundCase kSounds[] = {
    {"button", &ClipSynthesizer::ButtonClick, Sound::ButtonClick},
    {"hit", &ClipSynthesizer::Hit, Sound::Hit},
    {"shot", &ClipSynthesizer::Shot, Sound::Shot},
    {"explosion", &ClipSynthesizer::Explosion, Sound::Explosion},
    {"buff", &ClipSynthesizer::BuffSweep, Sound::BuffSweep},
    {"debuff", &ClipSynthesizer::DebuffSweep, Sound::DebuffSweep},
    {"win", &ClipSynthesizer::WinJingle, Sound::WinJingle},
    {"lose", &ClipSynthesizer::LoseJingle, Sound::LoseJingle},
    {"heal", &ClipSynthesizer::Heal, Sound::Heal},
    {"reward", &ClipSynthesizer::Reward, Sound::Reward},
    {"coin", &ClipSynthesizer::Coin, Sound::Coin},
    {"scream 0", [](const ClipSynthesizer& s) { return s.Scream(0); }, Sound::Scream1},
    {"scream 1", [](const ClipSynthesizer& s) { return s.Scream(1); }, Sound::Scream2},
    {"scream 2", [](const ClipSynthesizer& s) { return s.Scream(2); }, Sound::Scream3},
    {"music", &ClipSynthesizer::MusicBar, Sound::MusicBar},
};

// Sign changes per sample over [from, to) of the clip: a stand-in for its pitch.
double CrossingRate(const std::vector<float>& samples, double from, double to) {
    // The bounds are fractions of the clip, so 0.05 to 0.25 of 1000 samples covers 50 up to 250.
    // The range must not be empty, since its length is the divisor below.
    const size_t begin = static_cast<size_t>(from * samples.size());
    const size_t end = static_cast<size_t>(to * samples.size());
    int crossings = 0;
    // Starts one past the beginning because a sample is compared with the one before it. Zero
    // counts as not negative, so falling from positive to zero is no crossing.
    for (size_t i = begin + 1; i < end; ++i) crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
    return static_cast<double>(crossings) / (end - begin);
}

TEST(ClipSynthesizerTest, EverySoundIsAudibleBoundedRepeatableAndEndsInSilence) {
    const ClipSynthesizer synth;
    // A second object, so that equal samples cannot come from state kept inside the first.
    const ClipSynthesizer again;
    std::set<std::vector<float>> distinct;
    for (const SoundCase& sound : kSounds) {
        SCOPED_TRACE(sound.name);
        const std::vector<float> samples = sound.make(synth);
        // An ASSERT, because front() and back() below need a clip that is not empty.
        ASSERT_GT(samples.size(), static_cast<size_t>(synth.SampleRate() / 50));  // at least 20 ms
        float peak = 0.0f;
        for (float sample : samples) {
            // Checked apart from the peak: std::max(peak, NaN) keeps the old peak, so a NaN would
            // go unnoticed there.
            ASSERT_TRUE(std::isfinite(sample));
            peak = std::max(peak, std::abs(sample));
        }
        // Under full scale with room to spare, as several play at once (the music under them).
        EXPECT_LE(peak, 0.4f);
        EXPECT_GT(peak, 0.15f);
        EXPECT_LT(std::abs(samples.front()), 0.02f);  // no click at either end
        EXPECT_LT(std::abs(samples.back()), 0.02f);
        EXPECT_EQ(samples, sound.make(again));
        distinct.insert(samples);
    }
    // The set compares whole clips, so two rows with the same samples would merge and leave it
    // smaller than the table.
    EXPECT_EQ(distinct.size(), std::size(kSounds));
}

// What a silent back end is told instead of the samples must be what the samples would be.
TEST(ClipSynthesizerTest, EachSoundByItsNameHasTheSampleCountItAnnounces) {
    for (int rate : {8000, 22050, 44100}) {
        SCOPED_TRACE(rate);
        const ClipSynthesizer synth(rate);
        for (const SoundCase& sound : kSounds) {
            SCOPED_TRACE(sound.name);
            const std::vector<float> samples = synth.Synthesize(sound.sound);
            // The enum route and the direct method must give the same samples, or the count
            // checked next would describe another sound.
            EXPECT_EQ(samples, sound.make(synth));
            EXPECT_EQ(synth.SampleCount(sound.sound), samples.size());
        }
    }
}

TEST(ClipSynthesizerTest, BuffRisesAndDebuffFalls) {
    const ClipSynthesizer synth;
    const std::vector<float> buff = synth.BuffSweep();
    const std::vector<float> debuff = synth.DebuffSweep();
    // Both windows span a fifth of the clip and keep clear of its ends; the factor 1.5 asks for a
    // plain sweep rather than a slight drift.
    EXPECT_GT(CrossingRate(buff, 0.7, 0.9), 1.5 * CrossingRate(buff, 0.05, 0.25));
    EXPECT_GT(CrossingRate(debuff, 0.05, 0.25), 1.5 * CrossingRate(debuff, 0.7, 0.9));
}

TEST(ClipSynthesizerTest, MusicBarIsExactlyTwoBarsAtAnyRate) {
    for (int rate : {8000, 22050, 44100}) {
        SCOPED_TRACE(rate);
        const ClipSynthesizer synth(rate);
        EXPECT_EQ(synth.MusicBar().size(), static_cast<size_t>(ClipSynthesizer::kMusicBarSeconds * rate));
    }
}

TEST(ClipSynthesizerTest, UnusableSampleRateFallsBackToTheDefault) {
    // 7999 lies just under the 8000 that the tests above use, so the two together pin the lower
    // limit.
    for (int rate : {0, -44100, 7999, 1'000'000}) {
        SCOPED_TRACE(rate);
        LogCapture capture;
        EXPECT_EQ(ClipSynthesizer(rate).SampleRate(), ClipSynthesizer::kDefaultSampleRate);
        EXPECT_TRUE(capture.ContainsSubstring("[Audio]: Sample rate " + std::to_string(rate) + " is not usable"));
    }
}

TEST(DefaultAudioClipsTest, RegistersEverySoundAndTheMusicWithTheBackEnd) {
    SilentAudioBackend backend;
    const AudioClips clips = BuildDefaultAudioClips(backend);
    std::vector<const AudioClip*> slots = {&clips.buttonSound, &clips.objectHit, &clips.shot, &clips.obstcleDestroyed,
                                           &clips.buff,        &clips.debuff,    &clips.win,  &clips.lose,
                                           &clips.heal,        &clips.reward};
    // Named by content rather than held by the library.
    const AudioClip coin{"coin", backend.FindClip("coin")};
    // Pushed before the screams to keep step with the table, where coin comes between reward and
    // the first scream.
    slots.push_back(&coin);
    ASSERT_EQ(clips.screams.size(), static_cast<size_t>(ClipSynthesizer::kScreamVariants));
    for (const AudioClip& scream : clips.screams) slots.push_back(&scream);
    const AudioClip music = BuildDefaultMusicClip(backend);
    slots.push_back(&music);

    // In the order of kSounds: a silent back end learns each length without any samples made.
    ASSERT_EQ(slots.size(), std::size(kSounds));
    // Uses the default rate, and the expected length is samples divided by rate: 4410 samples at
    // 44100 would be 0.1 s.
    const ClipSynthesizer synth;
    std::set<uint32_t> ids;
    for (size_t i = 0; i < slots.size(); ++i) {
        const AudioClip* clip = slots[i];
        SCOPED_TRACE(clip->name);
        ASSERT_TRUE(clip->IsValid());
        EXPECT_EQ(backend.FindClip(clip->name), clip->id);
        EXPECT_FLOAT_EQ(backend.ClipLength(clip->id),
                        static_cast<float>(static_cast<double>(synth.SampleCount(kSounds[i].sound)) / synth.SampleRate()));
        ids.insert(clip->id.value);
    }
    // Distinct ids, and as many registrations as slots, show that no clip was registered twice or
    // besides those listed.
    EXPECT_EQ(ids.size(), slots.size());
    EXPECT_EQ(backend.Count(SilentAudioBackend::CallType::RegisterClip), slots.size());
    EXPECT_EQ(clips.shotClipHandler.Clip().id, clips.shot.id);
    EXPECT_FLOAT_EQ(backend.ClipLength(music.id), ClipSynthesizer::kMusicBarSeconds);
}

}  // namespace
}  // namespace Lumora
