#include "PublisherFixture.h"

#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "publisher/UIPanelButton.h"

#include <string>

namespace Lumora {
namespace {

using Testing::PublisherFixture;

class RewardScreenLayoutTest : public PublisherFixture {
protected:
    void SetUp() override {
        PublisherFixture::SetUp();
        Start();
    }
};

// A panel button reaches a screen of another tree by its path from a root, inactive objects
// above it included, and closes it again.
TEST_F(RewardScreenLayoutTest, APanelButtonShowsItsTargetWithEverythingAboveItAndHidesIt) {
    GameObject& screen = GetWorld().CreateObject("Screen");
    GameObject& page = GetWorld().CreateObject("Page", &screen);
    page.SetActive(false);
    screen.SetActive(false);
    GameObject& open = Build(R"({ "name": "Open", "components": [ { "type": "Button" },
        { "type": "UIPanelButton", "target": "Screen/Page" } ] })");
    GameObject& close = Build(R"({ "name": "Close", "components": [ { "type": "Button" },
        { "type": "UIPanelButton", "target": "Screen/Page", "show": false } ] })");
    Frames(1);
    open.GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(page.IsActiveInHierarchy());
    close.GetComponent<Button>()->onClick.Invoke();
    EXPECT_FALSE(page.IsActiveSelf());
    EXPECT_TRUE(screen.IsActiveSelf());
}

// Screens authored without the objects their components look for say what is missing, by
// object path, and the rest of the screen goes on.
TEST_F(RewardScreenLayoutTest, MissingPartsOfAScreenAreReportedByName) {
    LogCapture capture;
    GameObject& panelButton = Build(R"({ "name": "Lost", "components": [ { "type": "Button" },
        { "type": "UIPanelButton", "target": "Nowhere/Page" } ] })");
    Build(R"({ "name": "Wheel", "components": [ { "type": "ZhuanPan" } ] })");
    Build(R"({ "name": "Chests", "components": [ { "type": "BaoXiang", "group": "Row" } ],
        "children": [ { "name": "Row", "children": [ { "name": "Broken Chest" } ] } ] })");
    Build(R"({ "name": "Doors", "components": [ { "type": "RandomNum" } ],
        "children": [ { "name": "Plain Door" } ] })");
    GameObject& home = Build(R"({ "name": "Home",
        "components": [ { "type": "AdMore", "签到金币文本组": ["Day 1:Text", "Day 2:Text"] } ],
        "children": [ { "name": "Day 1", "components": [ { "type": "Text", "text": "first" } ] },
                      { "name": "Day 2", "components": [ { "type": "Text", "text": "second" } ] } ] })");
    Frames(1);
    panelButton.GetComponent<Button>()->onClick.Invoke();

    EXPECT_TRUE(capture.Contains("[UIPanelButton]: \"Canvas/Lost\" finds no object \"Nowhere/Page\""));
    EXPECT_TRUE(capture.Contains("[ZhuanPan]: \"Canvas/Wheel\" has no spin button \"抽奖按钮\""));
    EXPECT_TRUE(capture.ContainsSubstring("[BaoXiang]: chest \"Canvas/Chests/Row/Broken Chest\" needs a Button"));
    EXPECT_TRUE(capture.Contains("[BaoXiang]: \"Canvas/Chests\" has no \"Video\" button"));
    EXPECT_TRUE(capture.Contains("[RandomNum]: door \"Canvas/Doors/Plain Door\" has no label under \"Door/Bonus Text\""));
    // Seven rewards, two labels: the labels stay as authored.
    EXPECT_TRUE(capture.Contains("数组长度不一致，无法更新文本！"));
    EXPECT_EQ(home.FindChild("Day 1")->GetComponent<Text>()->GetText(), "first");
    // The panel keeps itself for good: a root now, out of the canvas.
    EXPECT_TRUE(capture.Contains("[AdMore]: \"Home\" has no sign-in panel \"签到\""));
    EXPECT_TRUE(capture.Contains("[AdMore]: \"Home\" has no stamina panel \"体力\""));
    // The stamina still starts for a new player.
    EXPECT_EQ(engine->GetStoredSettings().GetInt("TiLi", 0), 10);
}

}  // namespace
}  // namespace Lumora
