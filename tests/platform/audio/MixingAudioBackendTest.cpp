/*
 * Checks a back end that mixes sounds into samples as frames pass, so a test can read what would
 * be heard. Clips are registered, voices and music started, and each Update adds that frame's
 * samples; KeepMix must be on for Mix to return them. The tests then compare samples, start
 * records and clipping counts with values worked out by hand. Others set the mixer beside the
 * silent back end, pass calls through to it as a device, or record a run to disk and read it back.
 */
#include "platform/audio/MixingAudioBackend.h"

#include "platform/audio/SilentAudioBackend.h"
#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Lumora {
namespace {

// A round rate, so that sample positions are easy to count: 10 ms is 10 samples.
constexpr int kRate = 1000;
// At kRate one such frame mixes 10 samples.
constexpr float kFrame = 0.01f;

// Each sample has its own value, so a mixed sample reveals which place in the clip it came from.
// The last one stays below 1: for 200 samples it is 0.995.
std::vector<float> Ramp(size_t count) {
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) samples[i] = static_cast<float>(i) / static_cast<float>(count);
    return samples;
}

void Frames(IAudioBackend& audio, int count, float frame = kFrame) {
    for (int i = 0; i < count; ++i) audio.Update(frame);
}

// Without a device the mixer runs alone. Keeping the mix is switched on before anything plays, so
// Mix starts at time zero.
std::unique_ptr<MixingAudioBackend> MakeMixer(std::unique_ptr<IAudioBackend> device = nullptr) {
    auto mixer = std::make_unique<MixingAudioBackend>(std::move(device), kRate);
    mixer->KeepMix(true);
    return mixer;
}

// The clip is 100 samples long and starts after two frames, so it fills samples 20 to 119 of 140
// at 0.8 * 0.5 = 0.4, with silence on both sides.
TEST(MixingAudioBackendTest, AVoiceIsItsClipAtItsVolumeFromTheFrameItWasAskedFor) {
    MixingAudioBackend audio(nullptr, kRate);
    audio.KeepMix(true);
    const AudioClipId clip = audio.RegisterClip("tone", std::vector<float>(100, 0.8f), kRate);
    Frames(audio, 2);
    const AudioVoiceId voice = audio.PlayOneShot(clip, 0.5f, 1.0f);
    Frames(audio, 12);

    const std::vector<float>& mix = audio.Mix();
    ASSERT_EQ(mix.size(), 140u);
    for (size_t i = 0; i < mix.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(mix[i], i >= 20 && i < 120 ? 0.4f : 0.0f);
    }
    EXPECT_FALSE(audio.IsPlaying(voice));
    // The length is written as a float widened to double because the comparison is exact: 0.1f and
    // 0.1 are different doubles.
    EXPECT_EQ(audio.Starts(), (std::vector<MixingAudioBackend::SoundStart>{{0.02, "tone", 0.5f, 1.0f, double{0.1f}, false}}));
    EXPECT_FLOAT_EQ(audio.Peak(), 0.4f);
}

// How far the clip moves per mixed sample: its own rate against the mix's, times the pitch.
TEST(MixingAudioBackendTest, PitchAndTheClipsRateResampleIt) {
    const struct {
        int clipRate;
        float pitch;
        // Clip samples advanced per mixed sample. For the last case that is 500 / 1000 * 3 = 1.5.
        double step;
    } cases[] = {
        {kRate, 2.0f, 2.0},
        {kRate, 0.5f, 0.5},
        {kRate * 2, 1.0f, 2.0},
        {kRate / 2, 1.0f, 0.5},
        {kRate / 2, 3.0f, 1.5},
    };
    const std::vector<float> ramp = Ramp(200);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.clipRate) + " at pitch " + std::to_string(c.pitch));
        MixingAudioBackend audio(nullptr, kRate);
        audio.KeepMix(true);
        audio.PlayOneShot(audio.RegisterClip("ramp", ramp, c.clipRate), 1.0f, c.pitch);
        // Gives 1000 samples. The slowest case needs 200 / 0.5 = 400, so each case also has a
        // silent tail to check.
        Frames(audio, 100);
        const std::vector<float>& mix = audio.Mix();
        // Rounded up, because a last position between samples is still heard: at step 1.5 there
        // are 134 samples, and the last one reads position 199.5.
        const size_t heard = static_cast<size_t>(std::ceil(200.0 / c.step));
        for (size_t i = 0; i < heard; ++i) {
            const double at = i * c.step;
            const size_t below = static_cast<size_t>(at);
            // Beyond the clip's end the neighbour counts as 0, so position 199.5 blends the last
            // sample halfway into silence.
            const double next = below + 1 < ramp.size() ? ramp[below + 1] : 0.0;
            ASSERT_NEAR(mix[i], ramp[below] + (next - ramp[below]) * (at - below), 1e-5) << i;
        }
        for (size_t i = heard; i < mix.size(); ++i) ASSERT_EQ(mix[i], 0.0f) << i;
    }
}

// For the first 50 samples the sum is 0.2 + 0.7 + 0.35 = 1.25, so exactly those 50 pass full
// scale. The kept mix and the peak hold the unlimited sum.
TEST(MixingAudioBackendTest, VoicesAndTheMusicAddUpAndWhatPassesFullScaleIsCounted) {
    const auto mixer = MakeMixer();
    MixingAudioBackend& audio = *mixer;
    const AudioClipId loud = audio.RegisterClip("loud", std::vector<float>(50, 0.7f), kRate);
    const AudioClipId theme = audio.RegisterClip("theme", std::vector<float>(30, 0.2f), kRate);
    audio.PlayMusic(theme, 1.0f, true);
    audio.PlayOneShot(loud, 1.0f, 1.0f);
    audio.PlayOneShot(loud, 0.5f, 1.0f);
    Frames(audio, 10);

    const std::vector<float>& mix = audio.Mix();
    ASSERT_EQ(mix.size(), 100u);
    // The music loops without a gap: 30 samples of 0.2 over and over.
    EXPECT_FLOAT_EQ(mix[10], 0.2f + 0.7f + 0.35f);
    // Both voices ended at sample 50, leaving the music alone. Sample 75 is in its third pass and
    // sample 95 in its fourth.
    EXPECT_FLOAT_EQ(mix[75], 0.2f);
    EXPECT_FLOAT_EQ(mix[95], 0.2f);
    EXPECT_EQ(audio.ClippedCount(), 50u);
    EXPECT_FLOAT_EQ(audio.Peak(), 1.25f);
    EXPECT_TRUE(audio.IsMusicPlaying());

    audio.StopMusic();
    Frames(audio, 1);
    EXPECT_EQ(audio.Mix().back(), 0.0f);
}

// The game reuses sources by IsPlaying and loops music by time: a recorded run must see the same
// answers as an unrecorded one, frame by frame, whatever the frame times.
TEST(MixingAudioBackendTest, KeepsTimeExactlyAsTheSilentBackEnd) {
    // Both back ends get the same calls in the same order. The mixer runs at an ordinary rate
    // here, so frame times do not come out as whole numbers of samples.
    MixingAudioBackend mixer(nullptr, 22050);
    SilentAudioBackend silent(false);
    IAudioBackend* both[] = {&mixer, &silent};
    std::vector<AudioClipId> clips[2];
    std::vector<AudioVoiceId> voices[2];
    for (int b = 0; b < 2; ++b) {
        clips[b].push_back(both[b]->RegisterClip("short", std::vector<float>(2205, 0.1f), 22050));
        // Only a length is registered, so this clip must keep time without any samples to mix.
        clips[b].push_back(both[b]->RegisterClipLength("long", 30000, 22050));
        // The theme has half the mixer's rate and lasts about 0.63 s, so it loops many times
        // during the run.
        both[b]->PlayMusic(both[b]->RegisterClip("theme", std::vector<float>(7000, 0.1f), 11025), 1.0f, true);
    }
    // Uneven frame times; each round of four adds 0.153 s, and 400 steps make 15.3 s.
    const float frames[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.1f, 0.003f};
    for (int step = 0; step < 400; ++step) {
        const float frame = frames[step % 4];
        for (int b = 0; b < 2; ++b) {
            // Every seventh step starts a voice, alternating the clips and varying the pitch from
            // 0.75 to 1.15, so voices end at many different points within a frame.
            if (step % 7 == 0) voices[b].push_back(both[b]->PlayOneShot(clips[b][step % 2], 1.0f, 0.75f + 0.1f * (step % 5)));
            // Picks the middle voice of all those started so far, which may have ended already;
            // stopping it must then make no difference between the two.
            if (step % 11 == 0 && !voices[b].empty()) both[b]->Stop(voices[b][voices[b].size() / 2]);
            both[b]->Update(frame);
        }
        // The ids themselves must match, not just their number.
        ASSERT_EQ(voices[0], voices[1]);
        for (size_t v = 0; v < voices[0].size(); ++v) {
            ASSERT_EQ(mixer.IsPlaying(voices[0][v]), silent.IsPlaying(voices[1][v])) << "step " << step << ", voice " << v;
        }
        // Compared exactly, with no tolerance: a small difference in how time is summed could grow
        // until one of them loops a frame earlier.
        ASSERT_EQ(mixer.MusicTime(), silent.MusicTime()) << step;
    }
    // Guards against a mixer that keeps time correctly but mixes nothing.
    EXPECT_GT(mixer.MixedSampleCount(), 0u);
}

TEST(MixingAudioBackendTest, PassesEveryCallOnToTheDevice) {
    auto device = std::make_unique<SilentAudioBackend>(true);
    // Moving the unique_ptr hands over ownership but leaves the object in place, so this pointer
    // stays valid for as long as the mixer lives.
    SilentAudioBackend* heard = device.get();
    const auto mixer = MakeMixer(std::move(device));
    MixingAudioBackend& audio = *mixer;
    const AudioClipId shot = audio.RegisterClip("shot", std::vector<float>(200, 0.5f), kRate);
    const AudioClipId theme = audio.RegisterClipLength("theme", 4000, kRate);
    audio.PlayMusic(theme, 0.6f, true);
    const AudioVoiceId voice = audio.PlayOneShot(shot, 0.9f, 1.1f);
    Frames(audio, 5);
    // Call 3 is the one-shot, after two registrations and the music. The clip lasts 0.2 s and only
    // 0.05 s have passed.
    EXPECT_TRUE(heard->IsPlaying(heard->Calls()[3].voice));
    audio.Stop(voice);
    audio.SetMusicVolume(0.3f);
    audio.StopMusic();

    using Call = SilentAudioBackend::Call;
    using Type = SilentAudioBackend::CallType;
    const std::vector<Call>& calls = heard->Calls();
    // Two registrations, two starts and the three calls after the frames make seven. The five
    // updates are passed on too, but are not in the list.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0], (Call{Type::RegisterClip, "shot", 0.0f, 0.0f, false, {}}));
    EXPECT_EQ(calls[1], (Call{Type::RegisterClip, "theme", 0.0f, 0.0f, false, {}}));
    EXPECT_EQ(calls[2], (Call{Type::PlayMusic, "theme", 0.6f, 0.0f, true, {}}));
    EXPECT_EQ(calls[3].type, Type::PlayOneShot);
    EXPECT_FLOAT_EQ(calls[3].volume, 0.9f);
    EXPECT_FLOAT_EQ(calls[3].pitch, 1.1f);
    // The voice to stop is compared with the one the device gave out itself, so the mixer must
    // translate its own id if the two differ.
    EXPECT_EQ(calls[4], (Call{Type::Stop, "", 0.0f, 0.0f, false, calls[3].voice}));
    EXPECT_EQ(calls[5].type, Type::SetMusicVolume);
    EXPECT_EQ(calls[6].type, Type::StopMusic);
    EXPECT_FALSE(heard->IsPlaying(calls[3].voice));
    EXPECT_FALSE(heard->IsMusicPlaying());
}

TEST(MixingAudioBackendTest, BadInputIsLoggedAsTheOtherBackEndsLogItAndMixesNothing) {
    const auto mixer = MakeMixer();
    MixingAudioBackend& audio = *mixer;
    LogCapture capture;
    EXPECT_FALSE(audio.RegisterClip("", std::vector<float>(10, 0.5f), kRate).IsValid());
    EXPECT_FALSE(audio.RegisterClip("no rate", std::vector<float>(10, 0.5f), 0).IsValid());
    // A NaN would spoil each sum it enters and an infinity would swamp it, so both have to be
    // silenced before mixing.
    const std::vector<float> odd = {0.5f, std::nanf(""), INFINITY, 0.5f};
    const AudioClipId clip = audio.RegisterClip("odd", odd, kRate);
    EXPECT_FALSE(audio.PlayOneShot(AudioClipId{42}, 1.0f, 1.0f).IsValid());
    EXPECT_FALSE(audio.PlayOneShot(clip, 1.0f, -1.0f).IsValid());
    audio.PlayMusic(AudioClipId{7}, 1.0f, true);
    audio.PlayOneShot(clip, 3.0f, 1.0f);  // held at full volume
    Frames(audio, 1);

    // One entry for each of the five refused calls: empty name, zero rate, unknown clip, negative
    // pitch and unknown music. The odd samples and the volume of 3 are corrected without a
    // message.
    EXPECT_EQ(capture.Entries().size(), 5u);
    EXPECT_TRUE(capture.Contains("[Audio]: cannot play unknown clip 42"));
    EXPECT_TRUE(capture.Contains("[Audio]: cannot play unknown music clip 7"));
    // Refused calls leave no start record; only the accepted one-shot does.
    ASSERT_EQ(audio.Starts().size(), 1u);
    EXPECT_EQ(audio.Starts()[0].volume, 1.0f);
    // What a device cannot play is silence.
    EXPECT_EQ(std::vector<float>(audio.Mix().begin(), audio.Mix().begin() + 4), (std::vector<float>{0.5f, 0.0f, 0.0f, 0.5f}));
}

class MixingRecordingTest : public ::testing::Test {
protected:
    // Declared before folder_, which is initialised from it.
    const Testing::ScratchFolder scratch_{"mix"};
    const std::filesystem::path folder_ = scratch_.Path();
};

// Records a run that passes full scale, reads the file back and compares it with the mix kept in
// memory, then checks the sound log line by line.
TEST_F(MixingRecordingTest, RecordsTheMixAsAWavFileAndTheStartsBesideIt) {
    const std::filesystem::path wav = folder_ / "run.wav";
    std::vector<float> expected;
    {
        // The mixer lives in its own block, so it is gone before the files are read.
        MixingAudioBackend audio(nullptr, kRate);
        audio.KeepMix(true);
        std::string error;
        // Recording begins before the first frame, so the file lines up with the kept mix from
        // sample 0.
        ASSERT_TRUE(audio.RecordTo(wav, &error)) << error;
        const AudioClipId ramp = audio.RegisterClip("ramp \"up\"", Ramp(100), kRate);
        const AudioClipId loud = audio.RegisterClip("loud", std::vector<float>(10, 0.9f), kRate);
        Frames(audio, 3);
        audio.PlayOneShot(ramp, 0.75f, 1.0f);
        audio.PlayMusic(loud, 1.0f, false);
        audio.PlayOneShot(loud, 0.5f, 1.0f);
        Frames(audio, 20);
        // Copied, because the mix goes away with the mixer at the end of the block.
        expected = audio.Mix();
        EXPECT_TRUE(audio.Finish(&error)) << error;
        EXPECT_TRUE(audio.Finish(&error));  // once is enough
    }
    std::string error;
    const std::optional<WavSound> sound = ReadWav(wav, &error);
    ASSERT_TRUE(sound) << error;
    EXPECT_EQ(sound->sampleRate, kRate);
    EXPECT_EQ(sound->channels, 1);
    ASSERT_EQ(sound->samples.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // 16 bits, and held at full scale where the sum passed it (0.9 + 0.45 + ramp).
        ASSERT_NEAR(sound->samples[i], std::min(expected[i], 1.0f), 1.0 / 32767) << i;
    }
    // The three frames before the sounds put sample 31 at the second sample of each: 0.9 + 0.45 +
    // 0.0075 is above 1, so the file holds exactly 1.
    EXPECT_EQ(sound->samples[31], 1.0f);

    std::ifstream log(MixingAudioBackend::SoundLogPath(wav));
    EXPECT_EQ(MixingAudioBackend::SoundLogPath(wav), folder_ / "run.sounds.jsonl");
    std::stringstream lines;
    lines << log.rdbuf();
    // One line per start, in the order of the calls although all three share a time. Quotes in a
    // clip's name are escaped, and the length is in seconds: 100 samples at 1000 per second give
    // 0.1.
    EXPECT_EQ(lines.str(),
              "{\"time\":0.030000,\"clip\":\"ramp \\\"up\\\"\",\"volume\":0.75,\"pitch\":1,\"length\":0.100000,\"music\":false}\n"
              "{\"time\":0.030000,\"clip\":\"loud\",\"volume\":1,\"pitch\":1,\"length\":0.010000,\"music\":true}\n"
              "{\"time\":0.030000,\"clip\":\"loud\",\"volume\":0.5,\"pitch\":1,\"length\":0.010000,\"music\":false}\n");
}

TEST_F(MixingRecordingTest, AFileThatCannotBeWrittenOrReadIsAnsweredWithWhy) {
    MixingAudioBackend audio;
    std::string error;
    // The parent folder is missing and is not created for the caller.
    EXPECT_FALSE(audio.RecordTo(folder_ / "no such folder" / "run.wav", &error));
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    // A failed RecordTo leaves nothing open, so Finish has nothing to complain about.
    EXPECT_TRUE(audio.Finish(&error));  // nothing was recorded

    // The temporary stream closes at the end of the statement, so the text is on disk before
    // ReadWav opens it.
    std::ofstream(folder_ / "text.wav") << "not a sound";
    EXPECT_FALSE(ReadWav(folder_ / "text.wav", &error));
    EXPECT_NE(error.find("not a WAV file"), std::string::npos) << error;
    EXPECT_FALSE(ReadWav(folder_ / "missing.wav", &error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

}  // namespace
}  // namespace Lumora
