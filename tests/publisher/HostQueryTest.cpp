/*
 * Checks the publisher controls that talk to the host, with a recording host in place of a real
 * one. A control sends its query when it is enabled, naming its own object and a callback; the
 * answer comes back as a message to that object and takes effect by the next frame, where it may
 * hide the control or fill in its text. The last two tests follow a reward video from the click to
 * the stored unlock.
 */
#include "PublisherFixture.h"

#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "publisher/HostQueryManagers.h"
#include "publisher/VideoBtn.h"

#include <vector>

namespace Lumora {
namespace {

using Testing::PublisherFixture;
using HostCall = RecordingHostBridge::HostCall;
using Kind = RecordingHostBridge::CallKind;

// The base SetUp makes the folders that Start points the engine at, so it has to run first.
class HostQueryTest : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        Start();
    }
};

// The component's type name in a layout, the query it sends, and the method that the query names
// for the answer.
struct QueryKind {
    const char* type;
    const char* query;
    const char* callback;
    const char* feature;  // what a click asks the host for; null: not clickable
};
const QueryKind kQueryKinds[] = {
    {"EmailManager", "SetEmail", "setEmail", nullptr},
    {"PolicyManager", "SetPolicy", "setPolicy", "Policy"},
    {"MoreGameManager", "SetMoreGame", "setMoreGame", "MoreGame"},
    {"HWZhuXiao", "SetZhuXiao", "setZhuXiao", "CleanPackageData"},
};

TEST_F(HostQueryTest, EachEnableAsksAgainButTheButtonIsBoundOnce) {
    for (const QueryKind& kind : kQueryKinds) {
        SCOPED_TRACE(kind.type);
        // Calls left from the start or the previous kind would break the exact comparison below.
        recorder->ClearCalls();
        GameObject& control = Build(std::string(R"({ "name": "隐私政策", "components": [ { "type": "Button" },
            { "type": ")") + kind.type + R"(", "TestValue": "7" } ] })");
        control.SetActive(false);
        // Building the active object already asked once; switching it off and on asks again, hence
        // two equal queries.
        control.SetActive(true);
        const HostCall query{Kind::WithArguments, kind.query, {"隐私政策", kind.callback, "7"}};
        EXPECT_EQ(recorder->Calls(), (std::vector<HostCall>{query, query}));

        recorder->ClearCalls();
        Button& button = *control.GetComponent<Button>();
        button.onClick.Invoke();
        // Two enables have passed, so a listener added on each would record this call twice.
        if (kind.feature) {
            EXPECT_EQ(recorder->Calls(), (std::vector<HostCall>{{Kind::Plain, kind.feature, {}}}));
        } else {
            EXPECT_FALSE(button.IsEnabled());  // the e-mail line is text, not a control
            EXPECT_TRUE(recorder->Calls().empty());
        }
        GetWorld().Destroy(control);
    }
}

TEST_F(HostQueryTest, OnlyTheExactAnswerMinusOneHidesTheControl) {
    struct Answer {
        const char* value;
        bool hides;
    };
    // As numbers, "-1.0" and " -1" would equal minus one, yet neither may hide the control: the
    // answer counts as text.
    const Answer answers[] = {{"-1", true}, {"-1.0", false}, {" -1", false}, {"0", false}, {"", false}};
    for (const QueryKind& kind : kQueryKinds) {
        for (const Answer& answer : answers) {
            SCOPED_TRACE(std::string(kind.type) + " answered \"" + answer.value + "\"");
            // Set before Build, since the control asks as soon as it is enabled.
            recorder->SetQueryReply(kind.query, answer.value);
            GameObject& control =
                Build(std::string(R"({ "name": "Control", "components": [ { "type": ")") + kind.type + R"(" } ] })");
            LogCapture capture;
            Frames(1);
            EXPECT_EQ(control.IsActiveSelf(), !answer.hides);
            EXPECT_EQ(capture.Contains("隐藏Control"), answer.hides);
            GetWorld().Destroy(control);
            Frames(1);
        }
    }
}

TEST_F(HostQueryTest, AnswerMinusOneHidesAControlThatWasShown) {
    GameObject& control = Build(R"({ "name": "MoreGames", "components": [ { "type": "MoreGameManager" } ] })");
    // Posted straight to the object by name, so a later answer can still hide a control that an
    // earlier one left shown.
    engine->GetHost().PostToGame("MoreGames", "setMoreGame", "1");
    Frames(1);
    EXPECT_TRUE(control.IsActiveSelf());
    engine->GetHost().PostToGame("MoreGames", "setMoreGame", "-1");
    Frames(1);
    EXPECT_FALSE(control.IsActiveSelf());
}

TEST_F(HostQueryTest, TheEmailLineShowsTheHostsValueWithTheSupportDomain) {
    const char* layout = R"({ "name": "Email", "components": [ { "type": "EmailManager", "EmailNum": "Label:Text" } ],
        "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "" } ] } ] })";
    // The caption comes from the string table.
    WriteContent("strings/zh.json", R"({ "settings.support_mail": "客服邮箱：" })");
    recorder->SetQueryReply("SetEmail", "help");
    GameObject& email = Build(layout);
    Frames(1);
    EXPECT_EQ(email.GetComponent<EmailManager>()->GetEmailNum()->GetText(), "客服邮箱：help@lumora.games");

    WriteHostSettings(R"({ "supportMailDomain": "@example.org" })");
    Start();
    // Start made a new recorder, so the reply set for the first run is gone.
    recorder->SetQueryReply("SetEmail", "help");
    GameObject& configured = Build(layout);
    Frames(1);
    EXPECT_EQ(configured.GetComponent<EmailManager>()->GetEmailNum()->GetText(), "客服邮箱：help@example.org");
}

TEST_F(HostQueryTest, VideoBtnUnlockedByARewardStaysHiddenInLaterRuns) {
    const char* layout = R"({ "name": "Skin Row", "children": [
        { "name": "Unlock", "components": [ { "type": "Button" }, { "type": "VideoBtn" } ] } ] })";
    recorder->SetReply("ShowAD_JL", {"ADSS", "RVCallBack", ""});
    GameObject* unlock = Build(layout).FindChild("Unlock");
    Frames(1);
    unlock->GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(recorder->Count("ShowAD_JL"), 1u);
    // The reward is not handled inside the click; the button goes only with the next frame.
    EXPECT_TRUE(unlock->IsActiveSelf());
    Frames(1);
    EXPECT_FALSE(unlock->IsActiveSelf());
    // The key is the name of the button's parent, so both runs need the same layout name.
    EXPECT_EQ(engine->GetStoredSettings().GetInt("Skin Row"), 1);

    // The next run of the game: hidden at start, nothing bound.
    Start();
    GameObject* again = Build(layout).FindChild("Unlock");
    Frames(1);
    EXPECT_FALSE(again->IsActiveSelf());
    EXPECT_EQ(again->GetComponent<Button>()->onClick.ListenerCount(), 0u);
}

TEST_F(HostQueryTest, VideoBtnWithoutARewardStaysAndAsksAgain) {
    GameObject* unlock = Build(R"({ "name": "Row", "children": [
        { "name": "Unlock", "components": [ { "type": "Button" }, { "type": "VideoBtn" } ] } ] })")
                             .FindChild("Unlock");
    Frames(1);
    Button& button = *unlock->GetComponent<Button>();
    button.onClick.Invoke();
    // No reply is set, so these frames bring no reward, and the button must keep its listener for
    // a second request.
    Frames(30);
    button.onClick.Invoke();
    EXPECT_EQ(recorder->Count("ShowAD_JL"), 2u);
    EXPECT_TRUE(unlock->IsActiveSelf());
    // Even a stored zero would fail here: without a reward the key must not exist.
    EXPECT_FALSE(engine->GetStoredSettings().HasKey("Row"));
}

}  // namespace
}  // namespace Lumora
