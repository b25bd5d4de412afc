/*
 * Follows advertising and host requests from game code or authored controls, through the ADSS
 * component, to a host bridge, and follows the host's reports back to a reward callback. A
 * recording bridge stands in for the host, so the tests compare the calls it received and can
 * script its replies. Reports arrive when a frame runs, so tests step frames before looking at
 * their effect. One test swaps in a bridge that does nothing, and then a world with no engine at
 * all.
 */
#include "PublisherFixture.h"

#include "game/flow/IHostAdBridge.h"
#include "platform/host/NullHostBridge.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/UiTesting.h"
#include "publisher/ADSS.h"
#include "publisher/HostQueryManagers.h"
#include "publisher/JL2SpeedUp.h"
#include "publisher/ShowAD.h"

#include <functional>
#include <vector>

namespace Lumora {
namespace {

using Testing::PublisherFixture;
using HostCall = RecordingHostBridge::HostCall;
using Kind = RecordingHostBridge::CallKind;

class ADSSTest : public PublisherFixture {
protected:
    // The base fixture is set up first; Start then gives each test a running engine and world
    // before its body begins.
    void SetUp() override {
        PublisherFixture::SetUp();
        Start();
    }
    // Looks at root objects without descending into children, and leaves out roots already marked
    // destroyed. The bool result adds 0 or 1 to the count.
    size_t CountObjectsNamed(const std::string& name) {
        size_t count = 0;
        for (GameObject* root : GetWorld().GetRoots()) count += !root->IsDestroyed() && root->GetName() == name;
        return count;
    }
};

TEST_F(ADSSTest, InsMakesOnePersistentBridgeAndFindsAPlacedOne) {
    ADSS& first = ADSS::Ins(GetWorld());
    // Comparing addresses shows that the second call found the existing component instead of
    // making an equal one.
    EXPECT_EQ(&ADSS::Ins(GetWorld()), &first);
    EXPECT_EQ(first.GetGameObject().GetName(), "ADSS");
    EXPECT_EQ(CountObjectsNamed("ADSS"), 1u);
    // It survives what a scene load destroys.
    GetWorld().DestroyAllExceptPersistent();
    // A frame passes before the check, so a removal completed during the frame would also be
    // noticed.
    Frames(1);
    EXPECT_EQ(&ADSS::Ins(GetWorld()), &first);

    // A world whose scene placed a bridge (under any name) uses that one.
    Start();
    GameObject& placed = GetWorld().CreateObject("Ad Bridge");
    ADSS& bridge = placed.AddComponent<ADSS>();
    // Switched off before the lookup, so Ins has to find inactive objects too. Missing it would
    // create a second bridge, which the zero count below rules out.
    placed.SetActive(false);
    EXPECT_EQ(&ADSS::Ins(GetWorld()), &bridge);
    EXPECT_EQ(CountObjectsNamed("ADSS"), 0u);
    // The game's own entry point reaches the same bridge.
    EXPECT_EQ(IHostAdBridge::Ins(GetWorld()), static_cast<IHostAdBridge*>(&bridge));
}

// These method names are the contract with the host, so changing one breaks the host side even
// though the game still compiles. ShowCustomAd goes out as ShowAD_YS, and ShowRewardVideoAd shares
// ShowAD_JL.
TEST_F(ADSSTest, EveryRequestReachesTheHostByItsMethodName) {
    struct Case {
        const char* what;
        std::function<void(World&)> request;
        const char* method;
    };
    const std::vector<Case> cases = {
        {"ShowCustomAd", [](World& w) { ADSS::Ins(w).ShowCustomAd(); }, "ShowAD_YS"},
        {"ShowAD_JL", [](World& w) { ADSS::Ins(w).ShowAD_JL(); }, "ShowAD_JL"},
        {"ShowRewardVideoAd", [](World& w) { ADSS::Ins(w).ShowRewardVideoAd(); }, "ShowAD_JL"},
        {"ShowAD_Panel", [](World& w) { ADSS::Ins(w).ShowAD_Panel(); }, "ShowAD_Panel"},
        {"ShowAD_Test", [](World& w) { ADSS::Ins(w).ShowAD_Test(); }, "ShowAD_Test"},
        {"CleanPackageData", [](World& w) { ADSS::Ins(w).CleanPackageData(); }, "CleanPackageData"},
        {"StartGame", [](World& w) { ADSS::Ins(w).StartGame(); }, "StartGame"},
        {"GameExit", [](World& w) { ADSS::Ins(w).GameExit(); }, "GameExit"},
        {"game's IHostAdBridge", [](World& w) { IHostAdBridge::Ins(w)->ShowCustomAd(); }, "ShowAD_YS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared per case so that calls left by the previous row or by start-up cannot match.
        recorder->ClearCalls();
        c.request(GetWorld());
        // The whole list is compared, so an extra or repeated call fails as well as a missing one.
        // The empty braces expect a call without arguments.
        EXPECT_EQ(recorder->Calls(), (std::vector<HostCall>{{Kind::Plain, c.method, {}}}));
    }
}

// Each control is placed beside a Button on the same object and is expected to bind itself to it.
// ShowYS and ShowCustomAd are two authored names for one request.
TEST_F(ADSSTest, ScreenControlsForwardTheirClicksToTheHost) {
    struct Case {
        const char* control;  // the authored component
        const char* method;   // what one click asks the host for
    };
    const std::vector<Case> cases = {
        {R"({ "type": "ShowAD", "clickAction": "ShowYS" })", "ShowAD_YS"},
        {R"({ "type": "ShowAD", "clickAction": "ShowCustomAd" })", "ShowAD_YS"},
        {R"({ "type": "ShowAD", "clickAction": "Show_JL" })", "ShowAD_JL"},
        {R"({ "type": "ShowAD", "clickAction": "CleanPackageData" })", "CleanPackageData"},
        {R"({ "type": "ShowAD", "clickAction": "ShowAD_Test" })", "ShowAD_Test"},
        {R"({ "type": "ShowAD", "clickAction": "GameExit" })", "GameExit"},
        {R"({ "type": "JL2SpeedUp" })", "ShowAD_JL"},
        {R"({ "type": "PolicyManager" })", "Policy"},
        {R"({ "type": "MoreGameManager" })", "MoreGame"},
        {R"({ "type": "HWZhuXiao" })", "CleanPackageData"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        // Splices the component under test into the layout after the Button, giving one object
        // with both.
        GameObject& control = Build(std::string(R"({ "name": "Control", "components": [ { "type": "Button" }, )") +
                                    c.control + " ] }");
        Frames(1);  // Start binds the button
        recorder->ClearCalls();
        // Invoking the event directly skips pointer hit testing, which is why the control needs no
        // RectTransform or Image.
        control.GetComponent<Button>()->onClick.Invoke();
        EXPECT_EQ(recorder->Calls(), (std::vector<HostCall>{{Kind::Plain, c.method, {}}}));
        // Removes this row's control, since the next row builds another with the same name.
        GetWorld().Destroy(control);
    }
}

TEST_F(ADSSTest, ShowADAsksForThePanelEachTimeItIsEnabledWhenAuthoredTo) {
    GameObject& panel = Build(R"({ "name": "Panel", "components": [ { "type": "ShowAD", "isEnableShow": true } ] })");
    GameObject& quiet = Build(R"({ "name": "Quiet", "components": [ { "type": "ShowAD" } ] })");
    // Building the active panel already counts as the first enable, so one request exists before
    // anything is toggled.
    EXPECT_EQ(recorder->Count("ShowAD_Panel"), 1u);
    panel.SetActive(false);
    panel.SetActive(true);
    quiet.SetActive(false);
    quiet.SetActive(true);
    EXPECT_EQ(recorder->Count("ShowAD_Panel"), 2u);
    // The total matches the panel's two requests, which shows that the quiet object sent none and
    // nothing else was called.
    EXPECT_EQ(recorder->Calls().size(), 2u);
}

// Any button of a layout can reach the bridge through the ShowAD of another object, by the
// button's own click targets; its onClick listeners still run.
TEST_F(ADSSTest, AButtonRunsTheClickActionsItsLayoutNames) {
    // The button names its targets as ":ShowAD", although that component sits on its parent and
    // not on the button itself.
    GameObject& dialog = Build(R"({ "name": "Exit Dialog", "components": [ { "type": "RectTransform" }, { "type": "ShowAD" } ],
        "children": [
          { "name": "Exit", "components": [ { "type": "RectTransform", "sizeDelta": [300, 120] },
              { "type": "Image" },
              { "type": "Button", "onClickCalls": [ { "target": ":ShowAD", "action": "ShowCustomAd" },
                                                  { "target": ":ShowAD", "action": "GameExit" } ] } ] } ] })");
    Frames(1);
    // Both lookups are dereferenced unchecked, so the names here must match the layout above.
    Button* exit = dialog.FindChild("Exit")->GetComponent<Button>();
    int listened = 0;
    exit->onClick.AddListener([&listened] { ++listened; });
    recorder->ClearCalls();
    // A real click through the canvas, unlike Invoke, also covers hit testing; this is why the
    // layout gives the button a size and an Image.
    ASSERT_TRUE(ClickObject(GetWorld(), "Canvas/Exit Dialog/Exit"));
    // The order matters: the two actions must reach the host in the order in which the layout
    // lists them.
    EXPECT_EQ(recorder->Calls(), (std::vector<HostCall>{{Kind::Plain, "ShowAD_YS", {}}, {Kind::Plain, "GameExit", {}}}));
    EXPECT_EQ(listened, 1);

    // Not interactable: nothing runs.
    exit->SetInteractable(false);
    recorder->ClearCalls();
    // The result is ignored on purpose: what counts is that no request reaches the host, whether
    // or not the press is delivered.
    ClickObject(GetWorld(), "Canvas/Exit Dialog/Exit");
    EXPECT_TRUE(recorder->Calls().empty());
}

TEST_F(ADSSTest, AClickActionThatCannotBindIsLogged) {
    // Capturing begins before the objects are built, so it catches messages from building as well
    // as from the frame in which they start.
    LogCapture capture;
    Build(R"({ "name": "Typo", "components": [ { "type": "Button" }, { "type": "ShowAD", "clickAction": "ShowJL" } ] })");
    Build(R"({ "name": "Bare", "components": [ { "type": "ShowAD", "clickAction": "ShowYS" } ] })");
    Frames(1);
    EXPECT_TRUE(capture.ContainsSubstring("Canvas/Typo\" cannot bind click action \"ShowJL\": no such action"));
    EXPECT_TRUE(capture.ContainsSubstring("Canvas/Bare\" cannot bind click action \"ShowYS\": no Button on the object"));

    // A button's own click target: logged when it starts, skipped when clicked.
    GameObject& stray = Build(R"({ "name": "Stray", "components": [ { "type": "ShowAD" },
        { "type": "RectTransform", "sizeDelta": [300, 120] }, { "type": "Image" },
        { "type": "Button", "onClickCalls": [ { "action": "Exit" }, { "action": "GameExit" } ] } ] })");
    Frames(1);
    EXPECT_TRUE(capture.ContainsSubstring(
        "[Button]: \"Canvas/Stray\" cannot bind click action \"Exit\": nothing on \"Canvas/Stray\" has it"));
    recorder->ClearCalls();
    // Calls the click handler directly with a default event. The unknown "Exit" entry must not
    // stop the valid "GameExit" after it.
    stray.GetComponent<Button>()->OnPointerClick(PointerEvent{});
    EXPECT_EQ(recorder->Calls(), (std::vector<HostCall>{{Kind::Plain, "GameExit", {}}}));
}

// The reward path: requester sets the reward, asks for the video, the host reports it watched
// (delivered between frames like a real host's call) and the bridge runs the reward.
TEST_F(ADSSTest, AWatchedVideoPaysTheLatestRequesterOncePerReport) {
    // Scripts the host to answer each ShowAD_JL by calling RVCallBack on the object named "ADSS"
    // with an empty argument. The object name has to match the bridge's own, or the report would
    // not find it.
    recorder->SetReply("ShowAD_JL", {"ADSS", "RVCallBack", ""});
    ADSS& bridge = ADSS::Ins(GetWorld());
    int first = 0;
    int second = 0;

    bridge.rewardCallback = [&] { ++first; };
    bridge.ShowAD_JL();
    EXPECT_EQ(first, 0);  // nothing before the host's call is delivered
    Frames(1);
    EXPECT_EQ(first, 1);
    // Further frames without a request show that one reply is delivered once and not repeated.
    Frames(5);
    EXPECT_EQ(first, 1);

    // A second request before the first video reports replaces the reward: the first is lost.
    recorder->SetReply("ShowAD_JL", {"nobody", "none", ""});
    // Adding 100 makes a wrongly kept callback obvious: first would become 101 instead of staying
    // at 1.
    bridge.rewardCallback = [&] { first += 100; };
    bridge.ShowAD_JL();
    bridge.rewardCallback = [&] { ++second; };
    bridge.ShowAD_JL();
    // Two requests were made but one report is posted, so second must end at 1.
    engine->GetHost().PostToGame("ADSS", "RVCallBack", "");
    Frames(1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // The reward stays set: a report without a new request pays the last requester again.
    engine->GetHost().PostToGame("ADSS", "RVCallBack", "");
    Frames(1);
    EXPECT_EQ(second, 2);
}

TEST_F(ADSSTest, AReportWithoutAnyRewardSetDoesNothing) {
    ADSS::Ins(GetWorld());
    // Starts after the bridge exists, so the empty log covers just the handling of the report.
    LogCapture capture;
    engine->GetHost().PostToGame("ADSS", "RVCallBack", "");
    Frames(1);
    EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(ADSSTest, JL2SpeedUpSwitchesItsObjectOnOnlyAfterTheReward) {
    recorder->SetReply("ShowAD_JL", {"ADSS", "RVCallBack", ""});
    GameObject& control = Build(R"({ "name": "Speed Up",
        "components": [ { "type": "Button" }, { "type": "JL2SpeedUp", "obj": "Boost" } ],
        "children": [ { "name": "Boost", "active": false } ] })");
    Frames(1);
    // "Boost" is authored by name and starts inactive, so the reference has to resolve to a child
    // that is switched off.
    GameObject* boost = control.GetComponent<JL2SpeedUp>()->GetObj();
    ASSERT_NE(boost, nullptr);
    control.GetComponent<Button>()->onClick.Invoke();
    // The click alone changes nothing visible; the reply waits for the next frame, which runs the
    // reward.
    EXPECT_FALSE(boost->IsActiveSelf());
    Frames(1);
    EXPECT_TRUE(boost->IsActiveSelf());
}

// Off the phone nothing answers: every request, query and control completes without effect.
TEST_F(ADSSTest, WithoutAHostEveryRequestIsANoOp) {
    // Restarts with a different host, so the bridge must be looked up again afterwards and not
    // carried over from before.
    Start(std::make_unique<NullHostBridge>());
    LogCapture capture;
    ADSS& bridge = ADSS::Ins(GetWorld());
    bool rewarded = false;
    bridge.rewardCallback = [&] { rewarded = true; };
    bridge.ShowAD_JL();
    bridge.ShowCustomAd();
    bridge.ShowAD_Panel();
    bridge.ShowAD_Test();
    bridge.CleanPackageData();
    bridge.StartGame();
    bridge.GameExit();
    GameObject& policy = Build(R"({ "name": "Policy", "components": [ { "type": "Button" }, { "type": "PolicyManager" } ] })");
    Frames(1);
    policy.GetComponent<Button>()->onClick.Invoke();
    // Waits many frames, so that a late answer or a delayed effect would have time to show.
    Frames(120);
    EXPECT_FALSE(rewarded);
    EXPECT_TRUE(policy.IsActiveSelf());
    // Nothing may be left queued for the game, which also rules out a reply that is merely slow.
    EXPECT_EQ(engine->GetHost().PendingCount(), 0u);
    EXPECT_TRUE(capture.Entries().empty());

    // A world without an engine has no host either.
    World bare;
    // Making the bridge must not depend on an engine, and requests made through it must return
    // normally.
    ADSS& lone = ADSS::Ins(bare);
    lone.ShowAD_JL();
    lone.StartGame();
    EXPECT_EQ(lone.GetGameObject().GetName(), "ADSS");
}

}  // namespace
}  // namespace Lumora
