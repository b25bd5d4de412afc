/*
 * Tests the floating message and the loading panel, which are both reached through static
 * SystemMessage calls that act on one serving instance. SetUp builds the layout and steps a frame
 * before it fetches that instance; the tests then make the static calls and read the result from
 * the instance's objects. The two parts affect each other, since an active loading panel hides the
 * message and turns new ones away. The last test covers what is logged once no instance is left.
 */
#include "OverlayTestFixture.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"
#include "ui/SystemMessage.h"

#include <cmath>

namespace Lumora {
namespace {

using Testing::OverlayTestFixture;

// The references are paths from the root object, with the component type after the colon. Panel is
// given no CanvasGroup here.
constexpr const char* kLayout = R"({ "name": "System Message",
  "components": [ { "type": "RectTransform" }, { "type": "Canvas", "sortingOrder": 500 }, { "type": "CanvasScaler" },
    { "type": "SystemMessage", "messagePanelRectTransform": "Panel:RectTransform", "messageText": "Panel/Text:Text",
      "loadingPanelObject": "Loading", "loadingStatusText": "Loading/Status:Text",
      "loadingIconRectTransform": "Loading/Icon:RectTransform" } ],
  "children": [
    { "name": "Panel", "components": [ { "type": "RectTransform", "sizeDelta": [900, 200] } ],
      "children": [ { "name": "Text", "components": [ { "type": "RectTransform", "sizeDelta": [900, 200] },
                                                      { "type": "Text" } ] } ] },
    { "name": "Loading", "components": [ { "type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1] } ],
      "children": [ { "name": "Status", "components": [ { "type": "Text" } ] },
                    { "name": "Icon", "components": [ { "type": "RectTransform" } ] } ] } ] })";

class SystemMessageTest : public OverlayTestFixture {
protected:
    void SetUp() override {
        OverlayTestFixture::SetUp();
        root = &Build(kLayout);
        Run(kFrame);  // Start
        message = SystemMessage::FloatingMessage();
        // A fatal failure in SetUp keeps googletest from running the test body, so the tests can
        // use the pointer without checking it.
        ASSERT_NE(message, nullptr);
    }

    bool PanelShown() const { return message->GetMessagePanel()->GetGameObject().IsActiveSelf(); }
    float PanelAlpha() const { return message->GetMessagePanelCanvasGroup()->GetAlpha(); }
    bool LoadingShown() const { return message->GetLoadingPanel()->IsActiveSelf(); }

    // Neither pointer owns anything: the objects belong to the world, and both pointers dangle
    // once the root is destroyed.
    GameObject* root = nullptr;
    SystemMessage* message = nullptr;
};

TEST_F(SystemMessageTest, StartsHiddenAndAMessageFadesAwayAfterItsTime) {
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(LoadingShown());
    // The layout has no CanvasGroup on Panel, so the component must have added the one that
    // PanelAlpha reads.
    ASSERT_NE(message->GetMessagePanelCanvasGroup(), nullptr);

    SystemMessage::ShowMessage("Reward is not ready", 1.0f);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(PanelAlpha(), 1.0f);
    EXPECT_EQ(message->GetMessageText()->GetText(), "Reward is not ready");
    Run(0.9f);
    EXPECT_EQ(PanelAlpha(), 1.0f);
    // 1.25 s after the message appeared, so 0.25 s into the fade. The last step reaches 1.55 s, by
    // when the fade must be over and the panel switched off.
    Run(0.35f);  // fading: CircOut is past half-way early
    EXPECT_TRUE(PanelShown());
    EXPECT_LT(PanelAlpha(), 0.5f);
    EXPECT_GT(PanelAlpha(), 0.0f);
    Run(0.3f);
    EXPECT_FALSE(PanelShown());
}

TEST_F(SystemMessageTest, ASecondMessageReplacesTheTextAndRestartsTheTimer) {
    SystemMessage::ShowMessage("first", 1.0f);
    Run(0.8f);
    SystemMessage::ShowMessage("second", 1.0f);
    Run(0.8f);  // 1.6 s after the first: it would be gone by now
    EXPECT_TRUE(PanelShown());
    // Full alpha shows that the first message's timer did not start a fade under the second.
    EXPECT_EQ(PanelAlpha(), 1.0f);
    EXPECT_EQ(message->GetMessageText()->GetText(), "second");
    Run(0.8f);
    EXPECT_FALSE(PanelShown());
}

TEST_F(SystemMessageTest, MessagesRunOnUnscaledTimeAndAClickClosesThem) {
    GetWorld().GetTime().SetTimeScale(0.0f);
    SystemMessage::ShowMessage("paused", 0.5f);
    Run(1.1f);
    EXPECT_FALSE(PanelShown());

    // Ten seconds is far longer than the rest of the test, so only the click can close this one.
    SystemMessage::ShowMessage("tap me", 10.0f);
    Run(kFrame);
    // The click lands on the text, a child of the panel, and has to close the whole message.
    EXPECT_TRUE(ClickObject(GetWorld(), "System Message/Panel/Text"));
    Run(0.35f);
    EXPECT_FALSE(PanelShown());
}

TEST_F(SystemMessageTest, TheLoadingPanelHidesTheMessageAndBlocksNewOnes) {
    SystemMessage::ShowMessage("about to load", 5.0f);
    SystemMessage::ShowLoadingPanel();
    // No frame has run since the message was shown, so the loading panel must switch it off at
    // once instead of letting it fade.
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(LoadingShown());
    EXPECT_TRUE(message->IsLoadingActive());
    SystemMessage::ChangeLoadingMessage("Loading ads...");
    EXPECT_EQ(message->GetLoadingStatusText()->GetText(), "Loading ads...");

    SystemMessage::ShowMessage("ignored", 5.0f);
    EXPECT_FALSE(PanelShown());

    // The spinner turns at -50 degrees per second of game time.
    Run(1.0f);
    const float z = message->GetLoadingIcon()->GetTransform().GetLocalRotation().ToEuler().z;
    // The remainder folds the difference into -180 to 180, so the angle may be reported as -50 or
    // as 310: 310 + 50 = 360 leaves 0. One frame turns the icon by about 0.83 degrees, which the
    // tolerance of 1 allows for.
    EXPECT_NEAR(std::remainder(z + 50.0f, 360.0f), 0.0f, 1.0f) << z;

    SystemMessage::HideLoadingPanel();
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(message->IsLoadingActive());
    SystemMessage::ShowMessage("shown again", 5.0f);
    EXPECT_TRUE(PanelShown());
}

TEST_F(SystemMessageTest, OnlyTheFirstInstanceServesAndNoneIsLogged) {
    GameObject& second = Build(kLayout);
    Run(kFrame);
    EXPECT_EQ(SystemMessage::FloatingMessage(), message);
    // Destroyed before the first, so that no other instance is there to serve when the root goes.
    GetWorld().Destroy(second);

    GetWorld().Destroy(*root);
    Run(kFrame);
    EXPECT_EQ(SystemMessage::FloatingMessage(), nullptr);
    LogCapture capture;
    SystemMessage::ShowMessage("lost", 1.0f);
    SystemMessage::ShowLoadingPanel();
    SystemMessage::HideLoadingPanel();
    // The three calls leave two entries between them: the message's own text, which is thus not
    // lost, and one error. The assert also guards the indexing below.
    ASSERT_EQ(capture.Entries().size(), 2u);
    EXPECT_EQ(capture.Entries()[0].message, "[System Message]: lost");
    EXPECT_EQ(capture.Entries()[1].level, LogLevel::Error);
    EXPECT_EQ(capture.Entries()[1].message,
              "[System Message]: ShowMessage() method has called, but module isn't initialized!");
}

}  // namespace
}  // namespace Lumora
