/*
 * Plays clips through AudioController on a silent back end and checks which one-shots arrive
 * there, at what volume, and how volumes pass into the save and back. Two things move time: now_
 * is what minimum delays are measured by, and backend_.Update lets playing clips end. TakeOneShots
 * hands over the recorded plays and empties the record, so a later call sees only newer ones.
 */
#include "AudioTestFixture.h"

#include "core/audio/AudioSave.h"
#include "core/audio/DefaultAudioClips.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace Lumora {
namespace {

using Testing::AudioTest;
using AudioControllerTest = AudioTest;
using CallType = SilentAudioBackend::CallType;

TEST_F(AudioControllerTest, InitWithoutLibraryOnlyLogs) {
    LogCapture capture;
    AudioController::Init(nullptr, 4);
    EXPECT_TRUE(capture.Contains(
        "[AudioController]: Audio Clips is NULL! Please assign audio clips scriptable on Audio Controller script."));
    EXPECT_FALSE(AudioController::IsInitialized());
    EXPECT_TRUE(SaveController::GetGlobalSave()->saveObjectsList.empty());  // the record was not fetched

    capture.Clear();
    // GetAudioClips can be called even without a library; the clips used here are null, so each of
    // the two plays logs one line and nothing reaches the back end.
    AudioController::PlaySound(AudioController::GetAudioClips().shot);
    AudioController::GetAudioClips().shotClipHandler.Play();
    EXPECT_EQ(capture.Count("[AudioController]: Audio clip is null"), 2u);
    EXPECT_TRUE(TakeOneShots().empty());
}

TEST_F(AudioControllerTest, SoundsReuseAFreeSourceAndAddOneWhenAllAreBusy) {
    const AudioClip longClip = AddClip("long", 1.0f);
    const AudioClip shortClip = AddClip("short", 0.1f);
    const AudioClips clips;
    AudioController::Init(&clips, 2);
    EXPECT_EQ(AudioController::SourceCount(), 2u);

    AudioController::PlaySound(longClip);
    AudioController::PlaySound(shortClip);
    AudioController::PlaySound(longClip);  // both busy
    EXPECT_EQ(AudioController::SourceCount(), 3u);

    // After 0.2 s the 0.1 s clip is over and the two 1 s clips go on, so one of three sources is
    // free. The short clip takes it, and the next long one needs a fourth.
    backend_.Update(0.2f);  // the short one has ended
    AudioController::PlaySound(shortClip);
    EXPECT_EQ(AudioController::SourceCount(), 3u);
    AudioController::PlaySound(longClip);
    EXPECT_EQ(AudioController::SourceCount(), 4u);
    EXPECT_EQ(TakeOneShots().size(), 5u);
    // Five plays less the ended one leave four voices.
    EXPECT_EQ(backend_.PlayingVoiceCount(), 4u);
}

TEST_F(AudioControllerTest, PlaysAtTheSoundVolumeTimesThePercentage) {
    const struct {
        float soundVolume;
        float percentage;
        float pitch;
        bool plays;
        float volume;  // asked of the back end
    } cases[] = {
        {1.0f, 1.0f, 1.0f, true, 1.0f},
        {0.5f, 0.5f, 1.25f, true, 0.25f},
        {0.0f, 1.0f, 1.0f, false, 0.0f},  // sound is off
        {1.0f, 0.0f, 1.0f, false, 0.0f},
    };
    const AudioClip hit = AddClip("hit", 0.1f);
    const AudioClips clips;
    AudioController::Init(&clips, 1);
    // A product of zero sends no call at all, not a silent one; 0.5 x 0.5 arrives as 0.25.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.soundVolume << " x " << c.percentage);
        AudioController::SetVolume(AudioType::Sound, c.soundVolume);
        backend_.ClearCalls();
        AudioController::PlaySound(hit, c.percentage, c.pitch);
        const auto plays = TakeOneShots();
        ASSERT_EQ(plays.size(), c.plays ? 1u : 0u);
        if (c.plays) {
            EXPECT_EQ(plays[0].clip, "hit");
            EXPECT_FLOAT_EQ(plays[0].volume, c.volume);
            EXPECT_FLOAT_EQ(plays[0].pitch, c.pitch);
        }
    }
}

TEST_F(AudioControllerTest, MinDelayDropsQuickRepeatsOfTheSameClip) {
    const AudioClip a = AddClip("a", 0.5f);
    const AudioClip b = AddClip("b", 0.5f);
    const AudioClips clips;
    AudioController::Init(&clips, 4);
    // The delay is kept per clip and checked on each call. The play at 0 counts, the one at 0.05
    // is under 0.1 and is dropped, and the one at 0.15 passes. The last call passes at the same
    // instant because it asks for no delay.
    AudioController::PlaySound(a, 1.0f, 1.0f, 0.1f);
    now_ = 0.05;
    AudioController::PlaySound(a, 1.0f, 1.0f, 0.1f);  // too soon
    AudioController::PlaySound(b, 1.0f, 1.0f, 0.1f);  // another clip
    now_ = 0.15;
    AudioController::PlaySound(a, 1.0f, 1.0f, 0.1f);
    AudioController::PlaySound(a);  // no minimum delay asked
    std::vector<std::string> played;
    for (const auto& call : TakeOneShots()) played.push_back(call.clip);
    EXPECT_EQ(played, (std::vector<std::string>{"a", "b", "a", "a"}));
}

TEST_F(AudioControllerTest, ShotHandlerOfTheDefaultLibraryPlaysOncePerInterval) {
    const AudioClips clips = BuildDefaultAudioClips(backend_);
    AudioController::Init(&clips, 4);
    const AudioClipHandler& handler = AudioController::GetAudioClips().shotClipHandler;
    for (int gun = 0; gun < 10; ++gun) handler.Play();  // a whole volley in one frame
    // Half the interval is still too early, while the full interval is just enough: the limit
    // itself counts as passed. Reading it from the handler keeps the test free of the library's
    // number.
    now_ = handler.MinInterval() / 2;
    handler.Play();
    EXPECT_EQ(TakeOneShots().size(), 1u);
    now_ = handler.MinInterval();
    handler.Play();
    const auto plays = TakeOneShots();
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "shot");
}

TEST_F(AudioControllerTest, SetVolumeClampsNotifiesAndMarksTheSave) {
    const AudioClips clips;
    AudioController::Init(&clips, 1);
    std::vector<std::pair<AudioType, float>> heard;
    const int id = AudioController::AddVolumeChangedListener(
        [&](AudioType type, float volume) { heard.emplace_back(type, volume); });
    const struct {
        float asked;
        float stored;
    } cases[] = {{0.3f, 0.3f}, {-1.0f, 0.0f}, {2.0f, 1.0f}, {std::nanf(""), 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // Setting 0.5 first makes every case a real change, since an unchanged volume notifies
        // nobody. The listener gets the stored value: 2 arrives as 1, and NaN as 0.
        AudioController::SetVolume(AudioType::Music, 0.5f);
        heard.clear();
        AudioController::SetVolume(AudioType::Music, c.asked);
        EXPECT_EQ(AudioController::GetVolume(AudioType::Music), c.stored);
        EXPECT_EQ(AudioController::IsAudioTypeActive(AudioType::Music), c.stored > 0.0f);
        EXPECT_EQ(heard, (std::vector<std::pair<AudioType, float>>{{AudioType::Music, c.stored}}));
    }
    EXPECT_EQ(AudioController::GetVolume(AudioType::Sound), 1.0f);
    EXPECT_TRUE(SaveController::IsSaveRequired());

    heard.clear();
    // Relies on the last case above having left Music at 0, so the order of the cases matters.
    AudioController::SetVolume(AudioType::Music, 0.0f);  // unchanged
    AudioController::RemoveVolumeChangedListener(id);
    AudioController::SetVolume(AudioType::Music, 1.0f);
    EXPECT_TRUE(heard.empty());
}

TEST_F(AudioControllerTest, VolumesAreSavedPerTypeAndAppliedAtTheNextStart) {
    const AudioClips clips;
    AudioController::Init(&clips, 1);
    AudioController::SetVolume(AudioType::Music, 0.25f);
    AudioController::SetVolume(AudioType::Sound, 0.0f);
    {
        LogCapture quiet;
        SaveController::Save(false, false);
    }
    const auto& stored = SaveController::GetGlobalSave()->saveObjectsList;
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].hash, NameHash("audio"));
    // 0.25 and 0.0 are exact as floats, so the text can be compared whole. It holds the enum
    // values, 0 for Music and 1 for Sound; renumbering them would give saved volumes to the wrong
    // type.
    EXPECT_EQ(stored[0].json, R"({"VolumeDatas":[{"AudioType":0,"Volume":0.25},{"AudioType":1,"Volume":0.0}]})");

    Restart();
    AudioController::Init(&clips, 1);
    EXPECT_EQ(AudioController::GetVolume(AudioType::Music), 0.25f);
    EXPECT_EQ(AudioController::GetVolume(AudioType::Sound), 0.0f);
    EXPECT_FALSE(SaveController::IsSaveRequired());  // applying what was saved changes nothing
}

TEST_F(AudioControllerTest, BrokenSavedVolumesAreLoggedAndSkipped) {
    // A bad entry costs only itself: in the second case Music still gets 0.4, and Sound gets 3.0
    // cut to 1.0. In the third case the later of two entries for one type wins, 0.7 over 0.5.
    const struct {
        const char* json;
        float music;
        float sound;
        size_t warnings;
    } cases[] = {
        {R"({"VolumeDatas":5})", 1.0f, 1.0f, 1},
        {R"({"VolumeDatas":[{"AudioType":0,"Volume":0.4},{"AudioType":7,"Volume":0.1},{"Volume":0.2},)"
         R"({"AudioType":1,"Volume":"loud"},{"AudioType":1,"Volume":3.0}]})",
         0.4f, 1.0f, 4},  // unknown type, no type, a text volume (and its field warning); 3.0 is clamped
        {R"({"VolumeDatas":[{"AudioType":1,"Volume":0.5},{"AudioType":1,"Volume":0.7}]})", 1.0f, 0.7f, 0},
    };
    const AudioClips clips;
    // Each run's record reads its text, as if it came from the file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Restart();
        LogCapture capture;
        // Init applies what the record holds, so the text is read into it before Init. The capture
        // opens after Restart and therefore counts only warnings from reading and applying.
        AudioSave* record = SaveController::GetSaveObject<AudioSave>("audio");
        ASSERT_NE(record, nullptr);
        record->ReadJson(SaveJson::parse(c.json));
        AudioController::Init(&clips, 1);
        EXPECT_EQ(AudioController::GetVolume(AudioType::Music), c.music);
        EXPECT_EQ(AudioController::GetVolume(AudioType::Sound), c.sound);
        size_t warnings = 0;
        for (const LogEntry& entry : capture.Entries()) warnings += entry.level == LogLevel::Warning;
        EXPECT_EQ(warnings, c.warnings);
    }
}

}  // namespace
}  // namespace Lumora
