/*
 * Checks the backend that keeps time without making sound, using clips whose samples matter only
 * for their number. AddClip turns a length in seconds into samples at kRate, and Advance feeds
 * Update whole frames, so each voice or music end can be worked out by hand. The later tests cover
 * refused input through the log, the reuse of clip ids by name, and the list of recorded calls
 * that other code can compare against.
 */
#include "platform/audio/SilentAudioBackend.h"

#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Lumora {
namespace {

using Call = SilentAudioBackend::Call;
using CallType = SilentAudioBackend::CallType;

// At this rate the lengths used below come to whole sample counts, such as 1.5 s to 12000 samples,
// so ClipLength can give back the length asked for.
constexpr int kRate = 8000;

// A clip of the given length in seconds at kRate.
AudioClipId AddClip(IAudioBackend& audio, std::string_view name, float seconds) {
    // Parentheses matter here: they mean a count and a fill value, where braces would make a list
    // of two samples. The vector is gone once the function returns, so later calls depend on what
    // the backend took while registering.
    const std::vector<float> samples(static_cast<size_t>(seconds * kRate), 0.25f);
    return audio.RegisterClip(name, samples, kRate);
}

// Advances in frames of 1/60 s, like the engine.
void Advance(IAudioBackend& audio, float seconds) {
    // Rounding keeps a product just under a whole number from losing a frame: 1.2 s less one frame
    // is about 71 frames, even if the float result is 70.9999.
    const int frames = static_cast<int>(std::lround(seconds * 60.0f));
    for (int i = 0; i < frames; ++i) audio.Update(1.0f / 60.0f);
}

TEST(SilentAudioBackendTest, VoiceEndsAfterClipLengthOverPitch) {
    const struct {
        float pitch;
        float playsFor;  // seconds: clip length 1.5 / pitch
    } cases[] = {
        {1.0f, 1.5f},
        {2.0f, 0.75f},
        {0.5f, 3.0f},
        {1.25f, 1.2f},
    };
    // Each case gets its own backend, so the voice count at the end refers to this voice alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pitch);
        SilentAudioBackend audio;
        const AudioClipId clip = AddClip(audio, "shot", 1.5f);
        EXPECT_FLOAT_EQ(audio.ClipLength(clip), 1.5f);
        const AudioVoiceId voice = audio.PlayOneShot(clip, 1.0f, c.pitch);
        ASSERT_TRUE(voice.IsValid());

        // Pins the end to one frame. At pitch 2 the clip lasts 0.75 s or 45 frames: after 44 it
        // must still play, and the 45th must end it, despite the rounding in summed steps of 1/60
        // s.
        Advance(audio, c.playsFor - 1.0f / 60.0f);
        EXPECT_TRUE(audio.IsPlaying(voice));
        Advance(audio, 1.0f / 60.0f);
        EXPECT_FALSE(audio.IsPlaying(voice));
        EXPECT_EQ(audio.PlayingVoiceCount(), 0u);
    }
}

TEST(SilentAudioBackendTest, VoicesAreIndependentAndStopEndsOne) {
    SilentAudioBackend audio;
    const AudioClipId clip = AddClip(audio, "hit", 1.0f);
    const AudioVoiceId a = audio.PlayOneShot(clip, 1.0f, 1.0f);
    const AudioVoiceId b = audio.PlayOneShot(clip, 1.0f, 1.0f);
    EXPECT_NE(a, b);
    audio.Stop(a);
    EXPECT_FALSE(audio.IsPlaying(a));
    EXPECT_TRUE(audio.IsPlaying(b));
    audio.Stop(a);              // already stopped: ignored
    audio.Stop(AudioVoiceId{});  // none: ignored
    Advance(audio, 0.5f);
    // Started 0.5 s after b, with the same 1 s clip. When the next 0.5 s has passed, b has used up
    // its second and c still has half of its own left.
    const AudioVoiceId c = audio.PlayOneShot(clip, 1.0f, 1.0f);
    Advance(audio, 0.5f);
    EXPECT_FALSE(audio.IsPlaying(b));
    EXPECT_TRUE(audio.IsPlaying(c));  // started later, ends later
    EXPECT_NE(c, a);                  // ids are not reused
}

TEST(SilentAudioBackendTest, MusicLoopsUntilStoppedAndOtherwiseEnds) {
    SilentAudioBackend audio;
    const AudioClipId theme = AddClip(audio, "theme", 2.0f);
    audio.PlayMusic(theme, 0.8f, true);
    Advance(audio, 5.0f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    // Five seconds of a 2 s loop wrap twice and leave 1 s. The tolerance takes up the rounding of
    // 300 added frames.
    EXPECT_NEAR(audio.MusicTime(), 1.0f, 1e-3f);
    audio.SetMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(audio.MusicVolume(), 0.3f);
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());

    const AudioClipId jingle = AddClip(audio, "jingle", 1.0f);
    audio.PlayMusic(theme, 1.0f, true);
    // The jingle does not loop, so the music can only end after its 1 s if the looping theme was
    // really replaced and not merely joined.
    audio.PlayMusic(jingle, 1.0f, false);  // replaces the theme
    EXPECT_EQ(audio.MusicClip(), jingle);
    Advance(audio, 0.5f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    Advance(audio, 0.5f);
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST(SilentAudioBackendTest, BadInputIsLoggedAndPlaysNothing) {
    SilentAudioBackend audio;
    LogCapture capture;
    const std::vector<float> some(100, 0.0f);
    EXPECT_FALSE(audio.RegisterClip("", some, kRate).IsValid());
    EXPECT_FALSE(audio.RegisterClip("empty", {}, kRate).IsValid());
    EXPECT_FALSE(audio.RegisterClip("no rate", some, 0).IsValid());
    // A valid clip, so the two refusals that use it below can come only from the pitch.
    // Registering it adds nothing to the log count.
    const AudioClipId clip = AddClip(audio, "buff", 1.0f);
    EXPECT_FALSE(audio.PlayOneShot(AudioClipId{99}, 1.0f, 1.0f).IsValid());
    EXPECT_FALSE(audio.PlayOneShot(clip, 1.0f, 0.0f).IsValid());
    // NaN compares false with everything, so a plain check for a pitch of zero or less would let
    // it through; it needs a test of its own.
    EXPECT_FALSE(audio.PlayOneShot(clip, 1.0f, std::nanf("")).IsValid());
    // PlayMusic gives no id to check, so the refusal shows only in the music state and in the log.
    audio.PlayMusic(AudioClipId{}, 1.0f, true);
    EXPECT_FALSE(audio.IsMusicPlaying());

    // Three refused clips, three refused one-shots and one refused music start, each logged once.
    EXPECT_EQ(capture.Entries().size(), 7u);
    EXPECT_TRUE(capture.Contains("[Audio]: refused clip \"no rate\": sample rate 0"));
    EXPECT_TRUE(capture.Contains("[Audio]: cannot play unknown clip 99"));
    EXPECT_EQ(audio.PlayingVoiceCount(), 0u);
}

TEST(SilentAudioBackendTest, ReRegisteringANameKeepsItsIdAndTakesTheNewLength) {
    SilentAudioBackend audio;
    const AudioClipId first = AddClip(audio, "win", 1.0f);
    const AudioClipId second = AddClip(audio, "win", 3.0f);
    EXPECT_EQ(first, second);
    EXPECT_EQ(audio.FindClip("win"), first);
    // The id handed out first now answers with the new length, so holders of an old id need not
    // look the clip up again.
    EXPECT_FLOAT_EQ(audio.ClipLength(first), 3.0f);
    EXPECT_FALSE(audio.FindClip("lose").IsValid());
}

TEST(SilentAudioBackendTest, RecordsEveryCallAsMade) {
    SilentAudioBackend audio;
    const AudioClipId shot = AddClip(audio, "shot", 0.2f);
    const AudioClipId theme = AddClip(audio, "theme", 4.0f);
    audio.PlayMusic(theme, 0.6f, true);
    const AudioVoiceId voice = audio.PlayOneShot(shot, 1.5f, 1.1f);
    audio.Stop(voice);
    audio.SetMusicVolume(0.0f);
    audio.StopMusic();
    Advance(audio, 1.0f);  // ticks are not calls worth recording

    // The members after the type are clip name, volume, pitch, loop flag and voice. Values are
    // recorded as passed, so the volume of 1.5 is not clamped. Stop is known only by its voice and
    // has no clip name, whereas the music calls carry the name of the music playing at that
    // moment, even the one that ends it.
    EXPECT_EQ(audio.Calls(), (std::vector<Call>{
                                 {CallType::RegisterClip, "shot", 0.0f, 0.0f, false, {}},
                                 {CallType::RegisterClip, "theme", 0.0f, 0.0f, false, {}},
                                 {CallType::PlayMusic, "theme", 0.6f, 0.0f, true, {}},
                                 {CallType::PlayOneShot, "shot", 1.5f, 1.1f, false, voice},
                                 {CallType::Stop, "", 0.0f, 0.0f, false, voice},
                                 {CallType::SetMusicVolume, "theme", 0.0f, 0.0f, false, {}},
                                 {CallType::StopMusic, "theme", 0.0f, 0.0f, false, {}},
                             }));
    EXPECT_EQ(audio.Count(CallType::RegisterClip), 2u);

    // Passing false turns recording off; otherwise the registration and the one-shot on the next
    // line would both be listed.
    SilentAudioBackend quiet(false);
    quiet.PlayOneShot(AddClip(quiet, "shot", 0.2f), 1.0f, 1.0f);
    EXPECT_TRUE(quiet.Calls().empty());
}

}  // namespace
}  // namespace Lumora
