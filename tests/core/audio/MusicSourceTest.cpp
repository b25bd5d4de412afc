/*
 * Runs a music component inside a real world and reads the silent back end's call list to see what
 * it asked for. The volume goes in through AudioController and should come out as calls for the
 * playing clip until the component is gone.
 */
#include "AudioTestFixture.h"

#include "core/audio/MusicSource.h"
#include "platform/scene/World.h"

namespace Lumora {
namespace {

using Testing::AudioTest;
using MusicSourceTest = AudioTest;
using Call = SilentAudioBackend::Call;
using CallType = SilentAudioBackend::CallType;

TEST_F(MusicSourceTest, LoopsAtTheMusicVolumeFollowsItAndStopsWhenDestroyed) {
    const AudioClip music = AddClip("music", 2.0f);
    const AudioClips clips;
    AudioController::Init(&clips, 1);
    AudioController::SetVolume(AudioType::Music, 0.5f);

    World world;
    GameObject& object = world.CreateObject("Music");
    MusicSource& source = object.AddComponent<MusicSource>(music);
    source.Init();
    // A second listener would show as a repeated SetMusicVolume in the list below.
    source.Init();  // still one listener
    source.Activate();
    // A change to the other audio type must leave no entry in the list.
    AudioController::SetVolume(AudioType::Sound, 0.2f);
    AudioController::SetVolume(AudioType::Music, 0.8f);
    EXPECT_TRUE(backend_.IsMusicPlaying());

    world.Destroy(object);
    // A step passes before the next volume change, so that the removal has taken effect by then.
    world.Step(1.0f / 60);
    AudioController::SetVolume(AudioType::Music, 0.1f);  // nobody follows any more
    // The whole list is compared in order, so a stray call fails too. PlayMusic carries 0.5, set
    // before the source existed, and 0.1 must not appear.
    EXPECT_EQ(backend_.Calls(), (std::vector<Call>{
                                    {CallType::RegisterClip, "music", 0.0f, 0.0f, false, {}},
                                    {CallType::PlayMusic, "music", 0.5f, 0.0f, true, {}},
                                    {CallType::SetMusicVolume, "music", 0.8f, 0.0f, false, {}},
                                    {CallType::StopMusic, "music", 0.0f, 0.0f, false, {}},
                                }));
}

TEST_F(MusicSourceTest, WithoutAClipNothingPlays) {
    World world;
    MusicSource& source = world.CreateObject("Music").AddComponent<MusicSource>();
    LogCapture capture;
    source.Init();
    source.Activate();
    EXPECT_TRUE(capture.Contains("[MusicSource]: Music clip is null"));
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(backend_.Count(CallType::PlayMusic), 0u);
}

TEST_F(MusicSourceTest, ASourceThatNeverWokeStillStopsWhenItsWorldEnds) {
    const AudioClip music = AddClip("music", 2.0f);
    {
        World world;
        GameObject& object = world.CreateObject("Music");
        // Switched off before the component is added, so the component never wakes, yet Init and
        // Activate are still called on it.
        object.SetActive(false);
        MusicSource& source = object.AddComponent<MusicSource>(music);
        source.Init();
        source.Activate();
        // Leaves only the calls made from the end of the world onwards.
        backend_.ClearCalls();
    }
    AudioController::SetVolume(AudioType::Music, 0.3f);  // would reach a deleted component
    EXPECT_FALSE(backend_.IsMusicPlaying());
    EXPECT_EQ(backend_.Calls(), (std::vector<Call>{{CallType::StopMusic, "music", 0.0f, 0.0f, false, {}}}));
}

}  // namespace
}  // namespace Lumora
