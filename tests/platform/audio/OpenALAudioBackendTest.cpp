/*
 * Plays synthesised clips through an OpenAL device and compares the backend's own view of a voice
 * or the music with the state of the source behind it. The fixture opens a new backend for each
 * test, and Run moves time on by calling Update in frames of 1/60 s without waiting in real time.
 * Clip ends and loop wraps are therefore checked against the time handed to Update, while the
 * source checks come right after a play or stop call.
 */
#include "core/audio/ClipSynthesizer.h"
#include "platform/audio/OpenALAudioBackend.h"
#include "platform/log/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace Lumora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class OpenALAudioBackendTest : public ::testing::Test {
protected:
    // The driver variable must be set before Create opens the device. The final 0 of setenv leaves
    // a value already in the environment alone, so a run can still choose another driver. A skip
    // here also skips the test body, which is why the tests use audio without a null check.
    void SetUp() override {
        // OpenAL Soft's null output: mixes without a sound card, as on CI.
        setenv("ALSOFT_DRIVERS", "null", 0);
        audio = OpenALAudioBackend::Create();
        if (!audio) GTEST_SKIP() << "no OpenAL device opens here";
    }

    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest frame: a quotient of 5.9999 still gives 6 frames, where
        // plain truncation would give 5.
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) audio->Update(kFrame);
    }

    const ClipSynthesizer synth;
    std::unique_ptr<OpenALAudioBackend> audio;
};

TEST_F(OpenALAudioBackendTest, ASynthesisedClipPlaysOnTheDeviceAndEndsOnTime) {
    const std::vector<float> shot = synth.Shot();
    const AudioClipId clip = audio->RegisterClip("shot", shot, synth.SampleRate());
    ASSERT_TRUE(clip.IsValid());
    EXPECT_EQ(audio->FindClip("shot"), clip);
    const float length = static_cast<float>(shot.size()) / static_cast<float>(synth.SampleRate());
    EXPECT_NEAR(audio->ClipLength(clip), length, 1e-5f);

    const AudioVoiceId voice = audio->PlayOneShot(clip, 2.0f, 0.5f);  // volume clamps to 1
    ASSERT_TRUE(voice.IsValid());
    EXPECT_TRUE(audio->IsPlaying(voice));
    EXPECT_TRUE(audio->IsSourcePlaying(voice));
    EXPECT_EQ(audio->SourceGain(voice), 1.0f);
    EXPECT_EQ(audio->SourcePitch(voice), 0.5f);

    // Run rounds to whole frames, so it can be off by half a frame. Stopping two frames early
    // leaves at least 1.5 frames to play, and the three frames after that pass the end by at least
    // half a frame.
    Run(length * 2.0f - 2 * kFrame);  // half pitch plays twice as long
    EXPECT_TRUE(audio->IsPlaying(voice));
    Run(3 * kFrame);
    EXPECT_FALSE(audio->IsPlaying(voice));
    EXPECT_FALSE(audio->TakeError());
}

TEST_F(OpenALAudioBackendTest, OneMusicLoopWrapsUntilStopped) {
    const std::vector<float> bar = synth.MusicBar();
    const AudioClipId clip = audio->RegisterClip("music", bar, synth.SampleRate());
    audio->PlayMusic(clip, 0.4f, true);
    EXPECT_TRUE(audio->IsMusicPlaying());
    EXPECT_TRUE(audio->IsMusicSourcePlaying());
    Run(ClipSynthesizer::kMusicBarSeconds + 0.5f);
    EXPECT_TRUE(audio->IsMusicPlaying());
    // One bar plus 0.5 s wraps once and leaves 0.5 s. The tolerance of 0.05 s is three frames,
    // more than the rounding in Run can add.
    EXPECT_NEAR(audio->MusicTime(), 0.5f, 0.05f);
    audio->SetMusicVolume(0.1f);
    audio->StopMusic();
    EXPECT_FALSE(audio->IsMusicPlaying());
    EXPECT_FALSE(audio->IsMusicSourcePlaying());
    EXPECT_FALSE(audio->TakeError());
}

TEST_F(OpenALAudioBackendTest, BusyVoicesAndReRegisteredClipsStaySound) {
    const AudioClipId clip = audio->RegisterClip("hit", synth.Hit(), synth.SampleRate());
    std::vector<AudioVoiceId> voices;
    // The ids are kept so that displaced voices can still be asked about. Three plays over the
    // limit push out indices 0 to 2, which makes index 3 the oldest one left.
    for (size_t i = 0; i < OpenALAudioBackend::kMaxVoices + 3; ++i) voices.push_back(audio->PlayOneShot(clip, 1.0f, 1.0f));
    // The oldest voices made room for the newest.
    EXPECT_FALSE(audio->IsPlaying(voices[0]));
    EXPECT_FALSE(audio->IsPlaying(voices[2]));
    EXPECT_TRUE(audio->IsPlaying(voices[3]));
    EXPECT_TRUE(audio->IsPlaying(voices.back()));

    // New samples under the same name keep the id; what played the old ones stops.
    const AudioClipId again = audio->RegisterClip("hit", synth.Heal(), synth.SampleRate());
    EXPECT_EQ(again, clip);
    EXPECT_FALSE(audio->IsPlaying(voices.back()));
    const AudioVoiceId fresh = audio->PlayOneShot(again, 1.0f, 1.0f);
    EXPECT_TRUE(audio->IsSourcePlaying(fresh));
    audio->Stop(fresh);
    EXPECT_FALSE(audio->IsPlaying(fresh));
    EXPECT_FALSE(audio->TakeError());

    // Capturing starts only here, so the count below covers just the three refusals: an unknown
    // clip, a pitch of zero and an empty name, with one entry each.
    LogCapture capture;
    EXPECT_FALSE(audio->PlayOneShot(AudioClipId{999}, 1.0f, 1.0f).IsValid());
    EXPECT_FALSE(audio->PlayOneShot(clip, 1.0f, 0.0f).IsValid());
    EXPECT_FALSE(audio->RegisterClip("", synth.Hit(), synth.SampleRate()).IsValid());
    EXPECT_EQ(capture.Entries().size(), 3u);
}

}  // namespace
}  // namespace Lumora
