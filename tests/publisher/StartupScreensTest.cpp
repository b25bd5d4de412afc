// The start-up and in-play screens on small scenes of their own: the splash once per launch, the
// way to the policy and the game, the eye-protection notice on scaled time, the level loader and
// the scene utilities (authored events, the sound player, the return-to-start component).
#include "PublisherFixture.h"

#include "platform/audio/SilentAudioBackend.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/scene/World.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"
#include "publisher/AddMaterials.h"
#include "publisher/AudioManager.h"
#include "publisher/ClickEvent.h"
#include "publisher/EyeProtectionUI.h"
#include "publisher/OnDestoryEvent.h"
#include "publisher/PolicyText.h"
#include "publisher/SceneBuildList.h"
#include "publisher/Splansh2024.h"
#include "publisher/StartupContent.h"
#include "publisher/StartupLog.h"
#include "publisher/VivoStart.h"
#include "publisher/levelloder.h"

#include <cmath>

namespace Lumora {
namespace {

using Testing::PublisherFixture;

// Build index 0. The notice sits on a canvas of its own with sorting order 100, and its panel
// stretches over the whole canvas through its anchors. This VivoStart has no m_index and moves on
// to the policy scene by itself after about two seconds.
constexpr const char* kSplashScene = R"({ "name": "Splash", "objects": [
    { "name": "Eye Protection", "components": [ { "type": "RectTransform" }, { "type": "Canvas", "sortingOrder": 100 },
        { "type": "EyeProtectionUI", "eysUI": "Notice" } ],
      "children": [ { "name": "Notice", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1] },
                                                         { "type": "Image" } ] } ] },
    { "name": "Start", "components": [ { "type": "VivoStart" } ] } ] })";
// Build index 1. The policy panel is authored inactive, so seeing it active proves that the splash
// component showed it. With m_index 1 the VivoStart waits for Agree or Refuse.
constexpr const char* kPolicyScene = R"({ "name": "Policy", "objects": [
    { "name": "Splash", "components": [ { "type": "Splansh2024" } ],
      "children": [ { "name": "policy", "active": false } ] },
    { "name": "Start", "components": [ { "type": "VivoStart", "m_index": 1 } ] } ] })";

// Gives each test a content folder with seven small scenes but starts no engine: a test calls
// Launch itself, more than once where it needs a new launch.
class StartupScreensTest : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        // The order is what counts, since scenes are loaded by their index here: Splash 0, Policy
        // 1, Game 2, and S3 to S6 at the index their name carries.
        WriteContent("scenes/BuildList.json", R"({ "scenes": ["Splash", "Policy", "Game", "S3", "S4", "S5", "S6"] })");
        WriteContent("scenes/Splash.json", kSplashScene);
        WriteContent("scenes/Policy.json", kPolicyScene);
        // Each of these scenes holds one object named after it, such as "In S3", which is how
        // InScene recognises it.
        for (const char* name : {"Game", "S3", "S4", "S5", "S6"}) {
            WriteContent(std::string("scenes/") + name + ".json",
                         std::string(R"({ "name": ")") + name + R"(", "objects": [ { "name": "In )" + name + R"(" } ] })");
        }
    }
    // A launch that keeps its log on (the splash would silence it for the whole test program).
    void Launch(EngineBackends backends = {}) {
        // KeepOutput takes the running engine, so it comes after Start and is repeated for each
        // launch.
        Start(nullptr, std::move(backends));
        StartupLog::KeepOutput(*engine);
    }
    // Turns seconds into frames at 60 a second: 2.9 gives 174 and 0.2 gives 12. Rounding to the
    // nearest frame matters where the argument is a difference of two world times.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
    // Works for Game and S3 to S6 only; Splash and Policy have no such object and are told by the
    // objects they do hold.
    bool InScene(const std::string& name) { return GetWorld().FindObject("In " + name) != nullptr; }
    // A message as the host or a layout sends it: inside a callback scope, so that a scene it
    // loads does not delete its receiver under it.
    void Send(const char* object, const char* method, const std::string& argument = {}) {
        World::CallbackScope scope(GetWorld());
        GetWorld().SendMessageTo(object, method, argument);
    }
    // Scaled time: it stands still while the time scale is 0, although frames go on.
    double WorldTime() { return GetWorld().GetTime().CurrentTime(); }
};

// Checks the delay from both sides, hidden at 2.9 s and shown at 3.1 s, then loads the scene again
// in the same launch and once more in a new one.
TEST_F(StartupScreensTest, TheSplashShowsThePolicyOnceALaunchAfterThreeSeconds) {
    Launch();
    LogCapture capture;
    ASSERT_TRUE(engine->LoadScene("Policy"));
    GameObject* splash = GetWorld().FindObject("Splash");
    ASSERT_NE(splash, nullptr);
    Seconds(2.9);
    // Already true while the panel is still hidden, so the mark for this launch does not wait for
    // the panel.
    EXPECT_TRUE(Splansh2024::isNoFirst());
    EXPECT_FALSE(splash->FindChild("policy")->IsActiveSelf());
    Seconds(0.2);
    EXPECT_TRUE(splash->FindChild("policy")->IsActiveSelf());
    // An exact count, so that any further log line from the splash fails the test.
    EXPECT_EQ(capture.Entries().size(), 2u);
    EXPECT_TRUE(capture.Contains("!isNoFirst"));
    EXPECT_TRUE(capture.Contains("policyShow"));

    // The same scene again in this launch: the splash hides at once and shows no panel.
    capture.Clear();
    ASSERT_TRUE(engine->LoadScene("Policy"));
    Frames(1);
    GameObject* again = GetWorld().FindObject("Splash");
    EXPECT_EQ(again, nullptr);  // inactive: FindObject sees active objects only
    // Longer than the three-second delay: a countdown still running on the hidden splash would
    // have logged "policyShow" by now.
    Seconds(4);
    EXPECT_TRUE(capture.Entries().empty());

    // A new launch shows it again.
    Launch();
    ASSERT_TRUE(engine->LoadScene("Policy"));
    Seconds(3.1);
    // FindObject sees active objects only, so finding the panel also proves that it and the splash
    // above it are active.
    EXPECT_TRUE(GetWorld().FindObject("Splash/policy") != nullptr);
}

// Follows the whole way by build index: 0 leads to 1 after two seconds, and agreement on 1 leads
// to 2. The steps share one world and build on each other.
TEST_F(StartupScreensTest, VivoStartLeadsFromTheSplashToThePolicyAndOnAgreementToTheGame) {
    Launch();
    ASSERT_TRUE(engine->LoadScene(SceneBuildList::Load(ContentFolder()).First()));
    Seconds(1.9);
    EXPECT_NE(GetWorld().FindObject("Start"), nullptr);
    // "Splash" is an object of the policy scene; the scene of that name has none, so its absence
    // means that the first scene is still loaded.
    EXPECT_EQ(GetWorld().FindObject("Splash"), nullptr);
    Seconds(0.2);
    ASSERT_NE(GetWorld().FindObject("Splash"), nullptr);  // the policy scene's splash
    // Both scenes have an object named "Start". This is the policy scene's, looked up after the
    // change because the earlier one went with its scene.
    VivoStart* start = GetWorld().FindObject("Start")->GetComponent<VivoStart>();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->GetIndex(), 1);
    // Also long enough for the policy panel to appear, which the refusal below must leave in
    // place.
    Seconds(3);  // index 1 does not move on by itself
    EXPECT_NE(GetWorld().FindObject("Splash/policy"), nullptr);

    // Called directly, without Send, because refusing loads no scene that could delete the
    // component during the call.
    start->Refuse();
    Frames(1);
    EXPECT_NE(GetWorld().FindObject("Splash/policy"), nullptr);

    LogCapture capture;
    Send("Start", "Agree");
    Frames(1);
    EXPECT_TRUE(InScene("Game"));
    EXPECT_TRUE(capture.Contains(VivoStart::kAgreeLogLine));
    // The notice made by the splash lives on.
    ASSERT_NE(EyeProtectionUI::Instance(), nullptr);
    // By now two scene loads, Policy and then Game, have replaced the objects of the scene that
    // made it.
    EXPECT_NE(GetWorld().FindObject("Eye Protection"), nullptr);
}

// Measures in world time from the first frame and checks a tenth of a second on each side of 90 s
// and 180 s. That margin of six frames covers the frame or so by which the notice's own count may
// differ from the start taken here.
TEST_F(StartupScreensTest, TheNoticeComesEveryNinetySecondsOfRunningTimeAndStopsTime) {
    Launch();
    ASSERT_TRUE(engine->LoadScene("Splash"));
    Frames(1);
    EyeProtectionUI* notice = EyeProtectionUI::Instance();
    ASSERT_NE(notice, nullptr);
    const double start = WorldTime();
    EXPECT_FALSE(notice->GetPanel()->IsActiveSelf());
    ASSERT_TRUE(engine->LoadScene("Game"));  // it lives on in every scene
    // Subtracts what has already run, so the wait ends 89.9 s after start however much time the
    // scene load took.
    Seconds(89.9 - (WorldTime() - start));
    EXPECT_FALSE(notice->IsShowing());
    // The ad request belongs to the notice: none before it shows, and one each time it does.
    EXPECT_EQ(recorder->Count("ShowAD_YS"), 0u);
    Seconds(0.2);
    ASSERT_TRUE(notice->IsShowing());
    EXPECT_TRUE(notice->GetPanel()->IsActiveSelf());
    EXPECT_EQ(recorder->Count("ShowAD_YS"), 1u);
    EXPECT_EQ(GetWorld().GetTime().TimeScale(), 0.0f);

    // Time stands still while it is up: no second notice however long it stays.
    const double stopped = WorldTime();
    // 300 s is 18000 frames, more than three intervals, so a count on unscaled time would have
    // brought further notices.
    Seconds(300);
    EXPECT_EQ(WorldTime(), stopped);
    EXPECT_EQ(recorder->Count("ShowAD_YS"), 1u);

    // Closing is sent to the object by name. It hides the panel and sets the time scale back to 1,
    // without which the world would stay stopped.
    Send("Eye Protection", "DisShow");
    EXPECT_FALSE(notice->IsShowing());
    EXPECT_FALSE(notice->GetPanel()->IsActiveSelf());
    EXPECT_EQ(GetWorld().GetTime().TimeScale(), 1.0f);
    // The next one 90 s of running time after the first.
    Seconds(180 - (WorldTime() - start) - 0.1);
    EXPECT_FALSE(notice->IsShowing());
    Seconds(0.2);
    EXPECT_TRUE(notice->IsShowing());
    EXPECT_EQ(recorder->Count("ShowAD_YS"), 2u);
}

// Loading Splash twice brings a second notice object while the first lives on from the earlier
// load. Instance() must keep pointing at the first.
TEST_F(StartupScreensTest, ALaterNoticeIsNeitherRegisteredNorDestroyed) {
    Launch();
    ASSERT_TRUE(engine->LoadScene("Splash"));
    Frames(1);
    EyeProtectionUI* first = EyeProtectionUI::Instance();
    ASSERT_TRUE(engine->LoadScene("Splash"));
    Frames(1);
    EXPECT_EQ(EyeProtectionUI::Instance(), first);
    size_t notices = 0;
    // Destroyed roots are left out, so a second notice that had removed itself would give 1 here,
    // not 2.
    for (GameObject* root : GetWorld().GetRoots()) notices += !root->IsDestroyed() && root->GetName() == "Eye Protection";
    EXPECT_EQ(notices, 2u);
    EXPECT_TRUE(GetWorld().IsPersistent(first->GetGameObject()));
}

// The index comes from "level" when that is 0 or 5, and from "THISLEVEL" when it is 6. Without
// "level" it is 1; with level 6 and no "THISLEVEL" it is 0. In the last case level 0 wins although
// THISLEVEL is 4.
TEST_F(StartupScreensTest, TheLevelLoaderFollowsTheStoredLevelNumbers) {
    const struct {
        int level;      // -1: absent
        int thisLevel;  // -1: absent
        int index;
        // Null where the index leads to Splash or Policy, which are then told apart by index.
        const char* scene;
    } cases[] = {
        {-1, -1, 1, nullptr},  // Policy
        {5, -1, 5, "S5"},
        {6, -1, 0, nullptr},   // Splash
        {6, 3, 3, "S3"},
        {0, 4, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.thisLevel));
        Launch();
        StoredSettings& stored = engine->GetStoredSettings();
        // Cleared so that a number stored by the case before cannot pass for one that is absent
        // here.
        stored.DeleteAll();
        if (c.level >= 0) stored.SetInt("level", c.level);
        if (c.thisLevel >= 0) stored.SetInt("THISLEVEL", c.thisLevel);
        levelloder& loader = GetWorld().CreateObject("Loader").AddComponent<levelloder>();
        // Asked before Start1, so a failure shows whether the choice of the index or the loading
        // went wrong.
        EXPECT_EQ(loader.BuildIndexToLoad(), c.index);
        Send("Loader", "Start1");
        Frames(1);
        if (c.scene) {
            EXPECT_TRUE(InScene(c.scene));
        } else if (c.index == 1) {
            // The "Splash" object marks the policy scene; in the branch below, "Eye Protection"
            // marks the splash scene.
            EXPECT_NE(GetWorld().FindObject("Splash"), nullptr);
        } else {
            EXPECT_NE(GetWorld().FindObject("Eye Protection"), nullptr);
        }
    }
    // A number past the build list loads nothing and says so.
    Launch();
    engine->GetStoredSettings().SetInt("level", 6);
    // Seven scenes have the indices 0 to 6, so 9 lies past the end. The loader object still exists
    // afterwards because the current scene was not replaced.
    engine->GetStoredSettings().SetInt("THISLEVEL", 9);
    LogCapture capture;
    GetWorld().CreateObject("Loader").AddComponent<levelloder>().Start1();
    EXPECT_TRUE(capture.Contains("[Scenes]: no scene at build index 9 (scenes/BuildList.json lists 7)"));
    EXPECT_NE(GetWorld().FindObject("Loader"), nullptr);
}

// Covers reading a list from text and looking names up by index, without an engine.
TEST(SceneBuildListTest, BrokenListsAreLoggedAndNamesChecked) {
    LogCapture capture;
    // Bad entries are dropped and the rest move up: "Game" is fourth in the text but gets index 1.
    // The messages count positions in the text, hence /scenes/1 and /scenes/2.
    SceneBuildList list = SceneBuildList::FromText("b.json", R"({ "scenes": ["Splash", "../etc", 3, "Game"] })");
    EXPECT_EQ(list.scenes, (std::vector<std::string>{"Splash", "Game"}));
    EXPECT_TRUE(capture.Contains("b.json: /scenes/1: expected a scene name (letters, digits, spaces, '-', '_')"));
    EXPECT_TRUE(capture.Contains("b.json: /scenes/2: expected a scene name (letters, digits, spaces, '-', '_')"));
    EXPECT_EQ(list.NameAt(1), "Game");
    // An index outside the list, on either side, gives an empty name.
    EXPECT_EQ(list.NameAt(2), "");
    EXPECT_EQ(list.NameAt(-1), "");
    capture.Clear();
    // The key is misspelt, so there is no list to read, yet First() still names a scene to start
    // with.
    EXPECT_EQ(SceneBuildList::FromText("b.json", R"({ "scene": [] })").First(), "Game");
    EXPECT_TRUE(capture.Contains("b.json: /scenes: expected a list of scene names"));
    // The shipped list starts at the splash and reaches the game at build index 2.
    const SceneBuildList shipped = SceneBuildList::Load("content");
    EXPECT_EQ(shipped.scenes, (std::vector<std::string>{"Splash", "Policy", "Game"}));
}

// Starts from content that passes, then spoils three files in different ways and expects each to
// be reported.
TEST_F(StartupScreensTest, ContentValidationChecksTheBuildListAndItsScenes) {
    Launch();
    EXPECT_EQ(CheckStartupContent(ContentFolder(), engine->GetTemplates()), 0u);
    // Puts Policy at index 2, where the agreement expects the game, and lists a scene whose only
    // component has an unknown type.
    WriteContent("scenes/BuildList.json", R"({ "scenes": ["Splash", "Broken", "Policy"] })");
    WriteContent("scenes/Broken.json", R"({ "name": "Broken", "objects": [ { "components": [ { "type": "Nothing" } ] } ] })");
    WriteContent("publisher/AreaAdMgr.json", R"({ "timeoutSeconds": "soon" })");
    LogCapture capture;
    const size_t problems = CheckStartupContent(ContentFolder(), engine->GetTemplates());
    // At least three, since one broken file may give more than one problem; the next check ties
    // the returned number to the lines logged.
    EXPECT_GE(problems, 3u);
    EXPECT_EQ(problems, capture.Entries().size());
    EXPECT_TRUE(capture.ContainsSubstring("scenes/BuildList.json: /scenes/2: the policy agreement loads this build index"));
    EXPECT_TRUE(capture.ContainsSubstring("publisher/AreaAdMgr.json: /timeoutSeconds: expected seconds"));
    EXPECT_TRUE(capture.ContainsSubstring("Broken.json"));
}

// The engine already runs when a test body begins, so content files written there are read when a
// scene or component asks for them.
class SceneUtilitiesTest : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        Start();
    }
};

// Two kinds of authored event act on the same crate: one fires when its object is destroyed, the
// other on a click. Targets are given as paths and methods as plain names.
TEST_F(SceneUtilitiesTest, AuthoredEventsCallTheirTargetsOperationsByName) {
    WriteContent("scenes/Props.json", R"({ "name": "Props", "objects": [
        { "name": "Crate", "position": [1, 2, 3], "components": [ { "type": "AddMaterials" } ] },
        { "name": "Shelf", "position": [10, 0, 0], "rotation": [0, 90, 0] },
        { "name": "Fuse", "components": [ { "type": "OnDestoryEvent", "ue": [
            { "target": "/Crate", "method": "BackToFirstPosition" }, { "target": "/Crate", "method": "Explode" } ] } ] },
        { "name": "Canvas", "components": [ { "type": "RectTransform" }, { "type": "Canvas" }, { "type": "CanvasScaler" } ],
          "children": [ { "name": "Go", "components": [ { "type": "RectTransform", "sizeDelta": [300, 120] },
            { "type": "Image" }, { "type": "Button" },
            { "type": "ClickEvent", "onClick": [ { "target": "/Crate", "method": "DestroyThis" } ] } ] } ] } ] })");
    ASSERT_TRUE(engine->LoadScene("Props"));
    Frames(1);
    GameObject& crate = *GetWorld().FindObject("Crate");
    GameObject& fuse = *GetWorld().FindObject("Fuse");
    // Moves the crate under a turned parent and away from its place, so that going back has to
    // undo parent, position and rotation.
    crate.SetParent(GetWorld().FindObject("Shelf"));
    crate.GetTransform().SetPosition({4, 4, 4});
    // Both calls are kept, the unknown "Explode" too: a method name is checked when the event
    // fires, not when it is loaded.
    ASSERT_EQ(fuse.GetComponent<OnDestoryEvent>()->GetEvent().calls.size(), 2u);
    // The event of an object that goes puts the crate back; a call nobody takes is a warning.
    LogCapture capture;
    GetWorld().Destroy(fuse);
    Frames(1);
    EXPECT_EQ(crate.GetParent(), nullptr);
    const Vec3 back = crate.GetTransform().GetPosition();
    EXPECT_NEAR(back.x, 1.0f, 1e-5f);
    EXPECT_NEAR(back.y, 2.0f, 1e-5f);
    EXPECT_NEAR(back.z, 3.0f, 1e-5f);
    EXPECT_EQ(crate.GetTransform().GetRotation(), Quat::Identity());
    EXPECT_TRUE(capture.Contains("[SceneEvent]: \"Crate\" has no Explode to call"));
    // The crate has no isOther, so going back does not end it, unlike the prop in the next test.
    EXPECT_FALSE(crate.IsDestroyed());

    // A click event reaches its target; a target that went is skipped.
    Ref<GameObject> target(crate);
    // The Ref turns false once the crate is destroyed, so it can be asked after the click, when a
    // plain reference could not.
    ASSERT_TRUE(ClickObject(GetWorld(), "Canvas/Go"));
    EXPECT_FALSE(target);
    capture.Clear();
    // A target that is gone is passed over without a log line, while an unknown method on a living
    // target gives a warning.
    ASSERT_TRUE(ClickObject(GetWorld(), "Canvas/Go"));
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(SceneUtilitiesTest, AnOtherObjectGoesOnceItIsBack) {
    GameObject& prop = Build(R"({ "name": "Prop", "position": [0, 1, 0], "components": [ { "type": "AddMaterials", "isOther": true } ] })");
    // One frame runs before the move, so that the position kept as the first is the authored [0,
    // 1, 0].
    Frames(1);
    prop.GetTransform().SetPosition({5, 5, 5});
    AddMaterials* component = prop.GetComponent<AddMaterials>();
    ASSERT_TRUE(component && component->IsOther());
    component->BackToFirstPosition();
    EXPECT_EQ(prop.GetTransform().GetPosition(), Vec3(0, 1, 0));
    // Marked destroyed within the call itself, with no frame between; the object can still be read
    // until then, as the line above does.
    EXPECT_TRUE(prop.IsDestroyed());
}

// The message gives the full object path, with the canvas that Build puts the object under.
TEST_F(SceneUtilitiesTest, ClickEventWithoutAButtonIsLogged) {
    LogCapture capture;
    Build(R"({ "name": "Label", "components": [ { "type": "ClickEvent" } ] })");
    Frames(1);
    EXPECT_TRUE(capture.Contains("[ClickEvent]: \"Canvas/Label\" has no Button"));
}

// Runs the sound player on a silent backend and judges it by the calls that backend received.
class AudioManagerTest : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        EngineBackends backends;
        auto silent = std::make_unique<SilentAudioBackend>(true);
        // Kept before the backend moves into the engine, which owns it from then on; the pointer
        // is good only as long as that engine.
        audio = silent.get();
        backends.audio = std::move(silent);
        Start(nullptr, std::move(backends));
        // Samples and sample rate: "click" lasts 4410 / 44100 = 0.1 s and "hum" 1 s.
        audio->RegisterClipLength("click", 4410, 44100);
        audio->RegisterClipLength("hum", 44100, 44100);
    }
    // "click" gives no volume or pitch and so tests the defaults. "hum" has zero variance, which
    // makes its volume and pitch exact, and it loops.
    GameObject& MakeManager(const std::string& name) {
        return Build(R"({ "name": ")" + name + R"(", "components": [ { "type": "AudioManager", "mixerGroup": "SFX",
            "sounds": [ { "name": "click", "clip": "click" },
                        { "name": "hum", "clip": "hum", "volume": 0.5, "volumeVariance": 0, "pitch": 2, "pitchVariance": 0, "loop": true } ] } ] })");
    }
    // Keeps only the starts of sounds, in order. It builds a new vector on each call, so a later
    // count needs a new call.
    std::vector<SilentAudioBackend::Call> Plays() const {
        std::vector<SilentAudioBackend::Call> plays;
        for (const auto& call : audio->Calls()) {
            if (call.type == SilentAudioBackend::CallType::PlayOneShot) plays.push_back(call);
        }
        return plays;
    }
    SilentAudioBackend* audio = nullptr;
};

TEST_F(AudioManagerTest, PlayVariesVolumeAndPitchWithinHalfTheirVariance) {
    GameObject& object = MakeManager("Audio");
    Frames(1);
    AudioManager* manager = AudioManager::Instance();
    ASSERT_EQ(manager, object.GetComponent<AudioManager>());
    EXPECT_EQ(manager->GetSounds()[0].source.outputAudioMixerGroup, "SFX");
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        manager->Play("click");
        const float volume = manager->GetSounds()[0].source.volume;
        const float pitch = manager->GetSounds()[0].source.pitch;
        // Volume 0.75 with a variance of 0.1 may move by half of that either way, 5 percent: from
        // 0.7125 to 0.7875. Pitch moves the same way around 1.
        ASSERT_GE(volume, 0.75f * 0.95f);
        ASSERT_LE(volume, 0.75f * 1.05f);
        ASSERT_GE(pitch, 0.95f);
        ASSERT_LE(pitch, 1.05f);
        lowest = std::min(lowest, volume);
        highest = std::max(highest, volume);
    }
    // The outer tenth at each end must be hit. With 400 even draws, missing one has a chance of
    // 0.9 to the power 400, practically nil.
    EXPECT_LT(lowest, 0.75f * 0.96f);  // the draw spans the range
    EXPECT_GT(highest, 0.75f * 1.04f);
    EXPECT_EQ(Plays().size(), 400u);
    // The backend got the varied volume of that very draw, not the authored one.
    EXPECT_EQ(Plays().back().volume, manager->GetSounds()[0].source.volume);

    LogCapture capture;
    manager->Play("boom");
    // Pause reports an unknown name just as Play does, and through a message as well as a direct
    // call. Neither starts a sound.
    GetWorld().SendMessageTo("Audio", "Pause", "boom");
    EXPECT_EQ(capture.Count("Sound: boom not found!"), 2u);
    EXPECT_EQ(capture.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(Plays().size(), 400u);
}

// Covers two rules: a second manager removes itself, and a looping sound starts again each time
// its clip ends until it is paused.
TEST_F(AudioManagerTest, LoopingSoundsGoOnUntilPausedAndOnlyTheFirstManagerStays) {
    MakeManager("Audio");
    const Ref<GameObject> second(MakeManager("Audio Again"));
    Frames(1);
    EXPECT_FALSE(second);  // it destroyed its own object
    AudioManager* manager = AudioManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(GetWorld().IsPersistent(manager->GetGameObject()));

    GetWorld().SendMessageTo("Audio", "Play", "hum");
    ASSERT_EQ(Plays().size(), 1u);
    EXPECT_FLOAT_EQ(Plays()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(Plays()[0].pitch, 2.0f);
    // 75 frames are 1.25 s, so the starts fall at 0, 0.5 and 1.0 s.
    Frames(75);  // the clip lasts 0.5 s at pitch 2: it started again twice
    EXPECT_EQ(Plays().size(), 3u);
    manager->Pause("hum");
    EXPECT_TRUE(manager->GetSounds()[1].source.IsPaused());
    // Another second would have brought two more starts; a paused sound makes none and does not
    // count as a playing voice.
    Frames(60);
    EXPECT_EQ(Plays().size(), 3u);
    EXPECT_EQ(audio->PlayingVoiceCount(), 0u);
}

// The five listed files cover two that can be read, two paths outside the content folder and one
// missing file. The readable ones still fill the text, in listed order.
TEST_F(SceneUtilitiesTest, PolicyTextFillsItsScrollViewFromTheContentFolder) {
    WriteContent("publisher/A.txt", "第一条\n第二条");
    WriteContent("publisher/B.txt", "Second document");
    LogCapture capture;
    GameObject& view = Build(R"({ "name": "View", "components": [ { "type": "RectTransform", "sizeDelta": [800, 400] },
        { "type": "ScrollRect", "content": "Content:RectTransform" },
        { "type": "PolicyText", "files": ["publisher/A.txt", "../secret.txt", "/etc/passwd", "publisher/missing.txt", "publisher/B.txt"],
          "text": "Content:Text" } ],
      "children": [ { "name": "Content", "components": [
        { "type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 10] },
        { "type": "Text", "fontSize": 40 } ] } ] })");
    const Text* text = view.FindChild("Content")->GetComponent<Text>();
    // A blank line separates the documents, and the skipped files between them leave no gap of
    // their own.
    EXPECT_EQ(text->GetText(), "第一条\n第二条\n\nSecond document");
    EXPECT_TRUE(capture.Contains("[PolicyText]: \"Canvas/View\": \"../secret.txt\" is not a file of the content folder"));
    EXPECT_TRUE(capture.Contains("[PolicyText]: \"Canvas/View\": \"/etc/passwd\" is not a file of the content folder"));
    EXPECT_TRUE(capture.ContainsSubstring("publisher/missing.txt"));
    // One line for each skipped file, and nothing for the two that were read.
    EXPECT_EQ(capture.Entries().size(), 3u);
    // Four lines at 40 units.
    EXPECT_FLOAT_EQ(view.FindChild("Content")->GetComponent<RectTransform>()->GetSizeDelta().y,
                    PolicyText::EstimateHeight(text->GetText(), 40, 800));
    // The empty line counts as a line. One font size, 40 here, is added once to the whole height.
    EXPECT_FLOAT_EQ(PolicyText::EstimateHeight("一\n二\n\n三", 40, 800), 4 * 40 * PolicyText::kLineHeight + 40);
    // Twenty CJK characters at 100 units wrap into three lines of a 800-unit column.
    EXPECT_FLOAT_EQ(PolicyText::EstimateHeight("一二三四五六七八九十一二三四五六七八九十", 100, 800),
                    3 * 100 * PolicyText::kLineHeight + 100);
}

}  // namespace
}  // namespace Lumora
