// The shipped start-up screens in front of the real game, headless, through their buttons:
// splash, policy, agreement, the Game scene, and the eye-protection notice that stops play.
#include "RegisterGameComponents.h"

#include "core/startup/StartupModules.h"
#include "game/flow/GameController.h"
#include "game/squad/PlayerBehavior.h"
#include "platform/audio/SilentAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/host/RecordingHostBridge.h"
#include "platform/log/Log.h"
#include "platform/net/FakeHttpClient.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTesting.h"
#include "publisher/EyeProtectionUI.h"
#include "publisher/SceneBuildList.h"
#include "publisher/StartupLog.h"
#include "publisher/VivoStart.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace Lumora {
namespace {

constexpr const char* kPanel = "Policy Canvas/Splash/policy";
constexpr const char* kAgree = "Policy Canvas/Splash/policy/Card/Agree";
constexpr const char* kRefuse = "Policy Canvas/Splash/policy/Card/Refuse";
constexpr const char* kScroll = "Policy Canvas/Splash/policy/Card/Scroll View";
constexpr const char* kClose = "Eye Protection/Notice/Card/Close";
constexpr const char* kPlay = "Game UI/Main Menu/Play Button";

// A launch of the shipped game as the desktop game starts it (at the first scene of the build
// list), on a fresh data folder.
class StartupSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        EngineSettings settings;
        settings.contentFolder = "content";
        settings.dataFolder = root_ / "data";
        EngineBackends backends;
        auto recording = std::make_unique<RecordingHostBridge>();
        host = recording.get();
        backends.host = std::move(recording);
        backends.http = std::make_unique<FakeHttpClient>();
        backends.audio = std::make_unique<SilentAudioBackend>(false);
        engine = std::make_unique<Engine>(settings, std::move(backends));
        // The splash would silence the log of the whole test program.
        StartupLog::KeepOutput(*engine);
        RegisterGameComponents(engine->GetRegistry());
        ASSERT_TRUE(engine->LoadContent());
        startup = std::make_unique<StartupModules>(*engine);
        startup->Run();
        ASSERT_TRUE(engine->LoadScene(SceneBuildList::Load("content").First()));
    }
    void TearDown() override {
        startup.reset();
        engine.reset();
    }

    World& GetWorld() { return engine->GetWorld(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine->StepFrame();
    }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60.0))); }
    double ScaledTime() { return GetWorld().GetTime().CurrentTime(); }
    bool Shown(const char* path) {
        const GameObject* object = GetWorld().FindObject(path);
        return object && object->IsActiveInHierarchy();
    }

    std::unique_ptr<Engine> engine;
    std::unique_ptr<StartupModules> startup;
    RecordingHostBridge* host = nullptr;

private:
    Testing::ScratchFolder root_{"startup-scene"};  // TearDown ends the engine before it goes
};

TEST_F(StartupSceneTest, SplashThenPolicyThenAgreementThenTheGame) {
    EXPECT_TRUE(Shown("Splash Canvas/Advice"));
    EXPECT_EQ(GameController::Instance(), nullptr);
    Seconds(2.1);
    ASSERT_TRUE(Shown("Policy Canvas/Splash/Title"));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_FALSE(CanClickObject(GetWorld(), kAgree));
    Seconds(3.1);
    ASSERT_TRUE(Shown(kPanel));

    // The agreement and the policy, from their content files, scroll in their view.
    const GameObject* content = GetWorld().FindObject(std::string(kScroll) + "/Content");
    ASSERT_NE(content, nullptr);
    const std::string& text = content->GetComponent<Text>()->GetText();
    EXPECT_EQ(text.find("《用户协议》"), 0u);
    EXPECT_NE(text.find("《隐私政策》"), std::string::npos);
    ScrollRect* scroll = GetWorld().FindObject(kScroll)->GetComponent<ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->GetVerticalNormalizedPosition(), 1.0f);
    const Rect view = GetWorld().FindObject(kScroll)->GetComponent<RectTransform>()->GetScreenRect();
    const Vec2 middle{view.x + view.width / 2, view.y + view.height / 2};
    engine->GetUi().PointerDown(0, middle);
    Frames(1);
    for (int step = 1; step <= 10; ++step) {
        engine->GetUi().PointerMove(0, {middle.x, middle.y + 30.0f * static_cast<float>(step)});
        Frames(1);
    }
    engine->GetUi().PointerUp(0, {middle.x, middle.y + 300.0f});
    Frames(1);
    EXPECT_LT(scroll->GetVerticalNormalizedPosition(), 1.0f);

    // Refusing keeps the player here; agreeing loads the game.
    ASSERT_TRUE(ClickObject(GetWorld(), kRefuse));
    Frames(5);
    EXPECT_TRUE(Shown(kPanel));
    LogCapture capture;
    ASSERT_TRUE(ClickObject(GetWorld(), kAgree));
    Frames(2);
    EXPECT_TRUE(capture.Contains(VivoStart::kAgreeLogLine));
    EXPECT_NE(GameController::Instance(), nullptr);
    EXPECT_EQ(GetWorld().FindObject("Policy Canvas"), nullptr);
    Frames(45);
    EXPECT_TRUE(CanClickObject(GetWorld(), kPlay));
}

TEST_F(StartupSceneTest, TheNoticeStopsPlayAtNinetySecondsOfRunningTime) {
    const double launch = ScaledTime();
    Seconds(5.3);
    // The panel shows at about five seconds; the player takes a moment to agree.
    Frames(20);
    ASSERT_TRUE(ClickObject(GetWorld(), kAgree));
    Frames(2);
    ASSERT_NE(GameController::Instance(), nullptr);
    // On the menu until a few seconds before the notice, then into a level.
    Seconds(85.0 - (ScaledTime() - launch));
    ASSERT_TRUE(ClickObject(GetWorld(), kPlay));
    for (int frame = 0; frame < 60 && !GameController::IsGameplayActive(); ++frame) Frames(1);
    ASSERT_TRUE(GameController::IsGameplayActive());
    const size_t adsBefore = host->Count("ShowAD_YS");
    const EyeProtectionUI* notice = EyeProtectionUI::Instance();
    ASSERT_NE(notice, nullptr);
    while (!notice->IsShowing() && ScaledTime() - launch < 91.0) Frames(1);
    ASSERT_TRUE(notice->IsShowing());
    EXPECT_NEAR(ScaledTime() - launch, 90.0, 2.0 / 60.0);  // counted from the first frame of the splash
    EXPECT_EQ(host->Count("ShowAD_YS"), adsBefore + 1);
    EXPECT_TRUE(Shown("Eye Protection/Notice"));

    // Play stands still under it: no time passes, the squad does not move, nothing is clickable
    // beneath it.
    ASSERT_NE(PlayerBehavior::Instance(), nullptr);
    const Vec3 squad = PlayerBehavior::Instance()->GetTransform().GetPosition();
    const double stopped = ScaledTime();
    Seconds(3);
    EXPECT_EQ(ScaledTime(), stopped);
    EXPECT_EQ(PlayerBehavior::Instance()->GetTransform().GetPosition(), squad);
    EXPECT_TRUE(GameController::IsGameplayActive());
    EXPECT_FALSE(CanClickObject(GetWorld(), "Game UI/Pause/Pause Button"));
    EXPECT_EQ(host->Count("ShowAD_YS"), adsBefore + 1);

    ASSERT_TRUE(ClickObject(GetWorld(), kClose));
    EXPECT_FALSE(notice->IsShowing());
    EXPECT_EQ(GetWorld().GetTime().TimeScale(), 1.0f);
    Seconds(1);
    EXPECT_GT(ScaledTime(), stopped + 0.9);
}

// The splash and the agreement turn the log off for the rest of the process, as the publisher's
// build does; each case runs in a process of its own.
void ExitWithLogState(bool agree) {
    EngineSettings settings;
    settings.contentFolder = "content";
    const Testing::ScratchFolder folder("startup-log-off");
    settings.dataFolder = folder.Path();
    EngineBackends backends;
    backends.http = std::make_unique<FakeHttpClient>();
    backends.audio = std::make_unique<SilentAudioBackend>(false);
    Engine engine(settings, std::move(backends));
    RegisterGameComponents(engine.GetRegistry());
    engine.LoadContent();
    LogCapture capture;
    bool ok = true;
    if (agree) {
        // The agreement alone, as from a policy screen that never showed the splash.
        GameObject& start = engine.GetWorld().CreateObject("Start");
        World::CallbackScope scope(engine.GetWorld());  // as a button's click runs it
        start.AddComponent<VivoStart>().Agree();
        ok = capture.Contains(VivoStart::kAgreeLogLine);
    } else {
        engine.LoadScene("Policy");
        engine.StepFrame();
        ok = capture.Entries().empty();  // "!isNoFirst" is already silent
    }
    Log::Info("after");
    Log::Error("after");
    ok = ok && Log::IsDisabled() && !capture.Contains("after");
    std::filesystem::remove_all(folder.Path());  // _Exit runs no destructor
    std::_Exit(ok ? 0 : 1);
}

TEST(StartupLogOffTest, TheSplashTurnsTheLogOffForTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithLogState(false), ::testing::ExitedWithCode(0), "");
}

TEST(StartupLogOffTest, TheAgreementTurnsTheLogOffForTheProcess) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ExitWithLogState(true), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace Lumora
