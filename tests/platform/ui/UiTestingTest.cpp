/*
 * Checks the pointer helpers that tests use to click UI objects by path or position. A successful
 * click must travel through the UI down to the button's listener, while a refused one must return
 * false, log its reason and leave the world untouched. MenuFixture builds the scene for the
 * path-based tests, and the refusal cases each break one thing in a fresh copy of it.
 */
#include "UiFixture.h"

#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"

#include <functional>

namespace Lumora {
namespace {

using namespace Testing;

struct MenuFixture {
    // The body runs after the member initialisers below, so world, the UI system, the canvas and
    // the counter already exist here.
    MenuFixture() {
        GameObject& menu = world.CreateObject("Menu", &canvas);
        AddRect(menu, Stretch());
        play = &MakeButton(world, menu, "PlayButton", Centered({400, 200}), clicks);
        GameObject& label = world.CreateObject("Label", play);  // over the whole button
        AddRect(label, Stretch());
        label.AddComponent<Text>().SetText("开始游戏");
        // Created after the button under the same parent and stretched over the menu, the overlay
        // covers the button once active. It starts inactive so that the plain click succeeds.
        overlay = &MakePanel(world, menu, "Overlay", Stretch());
        overlay->SetActive(false);
    }
    // Members initialise in declaration order: ui and canvas are built from world, so world must
    // stay above them.
    World world;
    UiSystem& ui = world.AddSystem<UiSystem>();
    GameObject& canvas = MakeCanvas(world, "Canvas");
    GameObject* play = nullptr;
    GameObject* overlay = nullptr;
    // The button's listener holds a reference to this member, so a fixture must not be copied or
    // moved after construction.
    int clicks = 0;
};

TEST(UiTesting, ClickObjectPressesTheCentreOfAVisibleElement) {
    MenuFixture f;
    EXPECT_TRUE(ClickObject(f.world, "Canvas/Menu/PlayButton"));
    EXPECT_EQ(f.clicks, 1) << "its own label takes the press and the click bubbles to the button";
    // A press without its release would leave the pointer held, so this shows that the click was
    // completed.
    EXPECT_FALSE(f.ui.IsAnyPointerHeld());
}

TEST(UiTesting, ClickObjectSaysWhyItCannotClick) {
    struct Case {
        const char* name;
        const char* path;
        // Changes the healthy menu before the click; null leaves it as built. For example, moving
        // the button by 2000 puts its centre at 540 + 2000 = 2540, beyond the right edge.
        std::function<void(MenuFixture&)> setup;
        const char* reason;
    } cases[] = {
        {"missing", "Canvas/Menu/Settings", nullptr, "no such object"},
        {"inactive", "Canvas/Menu/PlayButton", [](MenuFixture& f) { f.play->SetActive(false); }, "it is inactive"},
        {"disabled canvas", "Canvas/Menu/PlayButton",
         [](MenuFixture& f) { f.canvas.GetComponent<Canvas>()->SetEnabled(false); }, "its canvas \"Canvas\" is disabled"},
        {"faded out", "Canvas/Menu/PlayButton",
         [](MenuFixture& f) { f.play->AddComponent<CanvasGroup>().SetAlpha(0); }, "alpha 0"},
        {"scaled to nothing", "Canvas/Menu/PlayButton",
         [](MenuFixture& f) { f.play->GetTransform().SetLocalScale({0, 0, 1}); }, "no area on screen"},
        {"off screen", "Canvas/Menu/PlayButton",
         [](MenuFixture& f) { f.play->GetComponent<RectTransform>()->SetAnchoredPosition({2000, 0}); }, "off screen"},
        {"nothing takes the pointer", "Canvas/Menu/PlayButton",
         [](MenuFixture& f) { f.play->AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
         "nothing at its centre (540, 960) takes the pointer"},
        {"covered", "Canvas/Menu/PlayButton", [](MenuFixture& f) { f.overlay->SetActive(true); },
         "covered by \"Canvas/Menu/Overlay\" at (540, 960)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuFixture f;
        if (c.setup) c.setup(f);
        // Capturing starts after setup, so messages logged by the setup itself cannot satisfy the
        // check.
        LogCapture capture;
        EXPECT_FALSE(ClickObject(f.world, c.path));
        // On failure the first captured message is printed; the empty check keeps the index valid
        // when nothing was logged.
        EXPECT_TRUE(capture.ContainsSubstring(c.reason)) << (capture.Entries().empty() ? "" : capture.Entries()[0].message);
        EXPECT_EQ(f.clicks, 0);
        EXPECT_EQ(f.world.GetTime().FrameCount(), 0u) << "nothing is injected or stepped";
    }
}

TEST(UiTesting, ClickAtNeedsAnEventSystem) {
    World world;
    LogCapture capture;
    EXPECT_FALSE(ClickAt(world, {1, 1}));
    EXPECT_TRUE(capture.ContainsSubstring("the world has no UiSystem"));
}

}  // namespace
}  // namespace Lumora
