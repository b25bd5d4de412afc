/*
 * Checks the way from raw pointer input to UI handlers: which element a point hits, which object
 * up the tree receives each kind of event, and when a press turns into a drag or a click. Input
 * calls only queue up; stepping the world delivers them, so each test feeds input, steps, and then
 * looks at a journal, a click counter or the polled pointer state. Coordinates are in a 1080 x
 * 1920 screen with y pointing up. The last test covers the listener list on its own.
 */
#include "UiFixture.h"

#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTesting.h"

#include <functional>
#include <sstream>

namespace Lumora {
namespace {

using namespace Testing;

// Writes every pointer event it receives, with its delta, into a shared journal.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    // The journal is shared by reference, so that events sent to different objects end up in one
    // ordered list.
    PointerRecorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}

    // Whole events, for checks on fields the journal text leaves out, such as the pointer id and
    // the press position.
    std::vector<PointerEvent> events;
    std::function<void()> onDown;

    void OnPointerDown(const PointerEvent& e) override {
        // Noted first, so the press is on record even if onDown destroys this object.
        Note("Down", e);
        if (onDown) onDown();
    }
    void OnPointerUp(const PointerEvent& e) override { Note("Up", e); }
    void OnPointerClick(const PointerEvent& e) override { Note("Click", e); }
    void OnBeginDrag(const PointerEvent& e) override { Note("BeginDrag", e); }
    void OnDrag(const PointerEvent& e) override { Note("Drag", e); }
    void OnEndDrag(const PointerEvent& e) override { Note("EndDrag", e); }

private:
    void Note(const char* what, const PointerEvent& e) {
        std::ostringstream line;
        // Whole coordinates print without decimals, giving lines such as "Pad.Drag at 115,160 d
        // 0,60".
        line << tag_ << "." << what << " at " << e.position.x << "," << e.position.y << " d " << e.delta.x << ","
             << e.delta.y;
        journal_.push_back(line.str());
        events.push_back(e);
    }
    std::vector<std::string>& journal_;
    std::string tag_;
};

// Only clicks: presses on it bubble past for everything else.
class ClickCounter : public Component, public IPointerClickHandler {
public:
    int clicks = 0;
    void OnPointerClick(const PointerEvent&) override { ++clicks; }
};

TEST(EventSystem, HitTestingFindsTheTopMostElement) {
    // Low (order 0): Back fills the screen; Panel 600x600 in the middle holds Icon 200x200;
    // Later, a later sibling, overlaps Panel's right edge. High (order 5, made first) holds
    // Popup at the top-left.
    struct Fixture {
        // Members are initialised from top to bottom, so the world must come first and each parent
        // before its children. High is made before Low on purpose, so that creation order and
        // sorting order disagree.
        World world;
        UiSystem& ui = world.AddSystem<UiSystem>();
        GameObject& high = MakeCanvas(world, "High", 5);
        GameObject& popup = MakePanel(world, high, "Popup", {{0, 1}, {0, 1}, {0, 1}, {300, 300}, {0, 0}});
        GameObject& low = MakeCanvas(world, "Low", 0);
        GameObject& back = MakePanel(world, low, "Back", Stretch());
        GameObject& panel = MakePanel(world, low, "Panel", Centered({600, 600}));
        GameObject& icon = MakePanel(world, panel, "Icon", Centered({200, 200}));
        GameObject& later = MakePanel(world, low, "Later", Centered({200, 200}, {300, 0}));
    };
    const Vec2 centre{540, 960};
    const Vec2 overlap{800, 960};  // inside Panel (240..840) and Later (740..940)
    // Popup is 300 x 300 in the top-left corner, covering x 0 to 300 and y 1620 to 1920.
    const Vec2 topLeft{100, 1800};

    // Each case changes one thing and names the element that should then be on top. The last one
    // has to hide Back, since it fills the screen and would otherwise catch the point.
    struct Case {
        const char* name;
        std::function<void(Fixture&)> setup;
        Vec2 point;
        const char* expected;
    } cases[] = {
        {"a child is over its parent", nullptr, centre, "Low/Panel/Icon"},
        {"a later sibling is over an earlier one", nullptr, overlap, "Low/Later"},
        {"a higher sorting order wins over creation order", nullptr, topLeft, "High/Popup"},
        {"a lower sorting order gives way", [](Fixture& f) { f.high.GetComponent<Canvas>()->SetSortingOrder(-1); },
         topLeft, "Low/Back"},
        {"a disabled canvas is not hit", [](Fixture& f) { f.high.GetComponent<Canvas>()->SetEnabled(false); },
         topLeft, "Low/Back"},
        {"not a raycast target", [](Fixture& f) { f.icon.GetComponent<Image>()->SetRaycastTarget(false); }, centre,
         "Low/Panel"},
        {"a disabled image", [](Fixture& f) { f.icon.GetComponent<Image>()->SetEnabled(false); }, centre,
         "Low/Panel"},
        {"an inactive object", [](Fixture& f) { f.icon.SetActive(false); }, centre, "Low/Panel"},
        {"blocksRaycasts off hides the whole subtree",
         [](Fixture& f) { f.panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, centre, "Low/Back"},
        {"a transparent image still takes the pointer",
         [](Fixture& f) { f.icon.GetComponent<Image>()->SetAlpha(0); }, centre, "Low/Panel/Icon"},
        {"scaled to nothing", [](Fixture& f) { f.panel.GetTransform().SetLocalScale({0, 0, 1}); }, centre,
         "Low/Back"},
        {"nothing there", [](Fixture& f) { f.back.SetActive(false); }, Vec2{1000, 100}, "<none>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, because the setups change it for good.
        Fixture f;
        if (c.setup) c.setup(f);
        EXPECT_EQ(PathOf(f.ui.Raycast(f.world, c.point)), c.expected);
    }
}

TEST(EventSystem, DragGoesToThePressHandlerWithPerMoveDeltas) {
    World world;
    UiSystem& ui = world.AddSystem<UiSystem>();
    GameObject& canvas = MakeCanvas(world, "Canvas");
    GameObject& pad = MakePanel(world, canvas, "Pad", Stretch());
    std::vector<std::string> journal;
    auto& recorder = pad.AddComponent<PointerRecorder>(journal, "Pad");

    // Any pointer id will do; 3 shows that events and polling both keep to the id given.
    ui.PointerDown(3, {100, 100});
    ui.PointerMove(3, {104, 100});  // under the 10 px threshold: no drag yet
    ui.PointerMove(3, {115, 100});  // past it: the drag begins with this move's delta
    ui.PointerMove(3, {115, 160});
    ui.PointerMove(3, {115, 160});  // no movement, no event
    ui.PointerUp(3, {120, 160});    // a release elsewhere is a last move first
    EXPECT_TRUE(journal.empty()) << "events wait for the next frame";

    world.Step(kFrame);
    const std::vector<std::string> expected = {
        "Pad.Down at 100,100 d 0,0",    "Pad.BeginDrag at 115,100 d 11,0", "Pad.Drag at 115,100 d 11,0",
        "Pad.Drag at 115,160 d 0,60",   "Pad.Drag at 120,160 d 5,0",       "Pad.Up at 120,160 d 0,0",
        "Pad.Click at 120,160 d 0,0",   "Pad.EndDrag at 120,160 d 0,0",
    };
    // The move to 115 yields both BeginDrag and Drag with the same delta, 115 - 104 = 11; the 4 px
    // before it are not made up for. The release at 120 first adds a Drag of 5. A click still
    // follows the drag because Pad is both the pressed and the dragging object.
    EXPECT_EQ(journal, expected);
    for (const PointerEvent& e : recorder.events) {
        EXPECT_EQ(e.pointerId, 3);
        EXPECT_EQ(e.pressPosition, (Vec2{100, 100}));
        EXPECT_EQ(e.pressedObject.Get(), &pad);
    }

    const PointerState state = ui.GetPointer(3);
    // The press and the release fell into the same frame, so both flags are set while held is
    // already false.
    EXPECT_TRUE(state.pressedThisFrame);
    EXPECT_TRUE(state.releasedThisFrame);
    EXPECT_FALSE(state.held);
    // The polled delta adds up all movement of the frame, including the 4 px below the drag
    // threshold: 120 - 100 and 160 - 100.
    EXPECT_EQ(state.delta, (Vec2{20, 60}));
    EXPECT_EQ(state.position, (Vec2{120, 160}));
}

TEST(EventSystem, PollingViewFollowsThePointerFrameByFrame) {
    World world;
    UiSystem& ui = world.AddSystem<UiSystem>();  // no UI at all: polling works on its own

    ui.PointerDown(0, {10, 10});
    world.Step(kFrame);
    PointerState s = ui.GetPointer(0);
    EXPECT_TRUE(s.pressedThisFrame && s.held && !s.releasedThisFrame);

    ui.PointerMove(0, {30, 10});
    ui.PointerMove(0, {30, 50});
    world.Step(kFrame);
    s = ui.GetPointer(0);
    EXPECT_TRUE(!s.pressedThisFrame && s.held && ui.IsAnyPointerHeld());
    // Two moves in one frame, (20, 0) and (0, 40), are summed.
    EXPECT_EQ(s.delta, (Vec2{20, 40}));

    world.Step(kFrame);
    // A frame without input clears the delta, although the pointer is still held.
    EXPECT_EQ(ui.GetPointer(0).delta, (Vec2{0, 0}));

    ui.PointerUp(0, {30, 50});
    world.Step(kFrame);
    s = ui.GetPointer(0);
    EXPECT_TRUE(s.releasedThisFrame && !s.held);
    // The press position is still available in the frame of the release.
    EXPECT_EQ(s.pressPosition, (Vec2{10, 10}));

    world.Step(kFrame);
    // The release flag lasts for one frame only.
    EXPECT_FALSE(ui.GetPointer(0).releasedThisFrame);
    EXPECT_FALSE(ui.IsAnyPointerHeld());
}

TEST(EventSystem, ClickNeedsTheReleaseOverThePressedObject) {
    struct Step {
        enum { Down, Move, Up } type;
        Vec2 at;
    };
    // The buttons are 400 x 200, centred at x 300 and 780, so A covers 100 to 500 and B 580 to
    // 980. The third point is far below both.
    const Vec2 onA{300, 960}, onB{780, 960}, onNothing{540, 200};
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int clicksA, clicksB;
    } cases[] = {
        {"tap", {{Step::Down, onA}, {Step::Up, onA}}, 1, 0},
        {"released over another button", {{Step::Down, onA}, {Step::Up, onB}}, 0, 0},
        {"wandered off and came back", {{Step::Down, onA}, {Step::Move, onB}, {Step::Move, onA}, {Step::Up, onA}}, 1, 0},
        {"pressed on nothing", {{Step::Down, onNothing}, {Step::Up, onA}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        UiSystem& ui = world.AddSystem<UiSystem>();
        GameObject& canvas = MakeCanvas(world, "Canvas");
        int clicksA = 0, clicksB = 0;
        MakeButton(world, canvas, "A", Centered({400, 200}, {-240, 0}), clicksA);
        MakeButton(world, canvas, "B", Centered({400, 200}, {240, 0}), clicksB);
        for (const Step& s : c.steps) {
            if (s.type == Step::Down) ui.PointerDown(0, s.at);
            if (s.type == Step::Move) ui.PointerMove(0, s.at);
            if (s.type == Step::Up) ui.PointerUp(0, s.at);
            // Stepping after every input gives each its own frame, so the pressed object has to be
            // remembered between frames.
            world.Step(kFrame);
        }
        EXPECT_EQ(clicksA, c.clicksA);
        EXPECT_EQ(clicksB, c.clicksB);
    }
}

TEST(EventSystem, EachEventGoesToTheNearestHandlerOfItsKind) {
    // Row (click counter) holds Label (down and up recorder) over Scroller (drag recorder).
    World world;
    UiSystem& ui = world.AddSystem<UiSystem>();
    GameObject& canvas = MakeCanvas(world, "Canvas");
    std::vector<std::string> journal;
    GameObject& scroller = MakePanel(world, canvas, "Scroller", Stretch());
    scroller.AddComponent<PointerRecorder>(journal, "Scroller");
    GameObject& row = MakePanel(world, scroller, "Row", Centered({400, 200}));
    auto& rowClicks = row.AddComponent<ClickCounter>();
    // No handler is added to Label. It is just the element that gets hit, and from there each
    // event climbs to the nearest object that handles it: Row for clicks, Scroller for the rest.
    GameObject& label = MakePanel(world, row, "Label", Stretch());

    // A tap: the click handler sits above the graphic hit, and still gets the click.
    EXPECT_TRUE(ClickObject(world, "Canvas/Scroller/Row/Label"));
    EXPECT_EQ(rowClicks.clicks, 1);
    // Scroller handles clicks too, but its journal shows none, because Row is nearer and takes the
    // click for itself.
    EXPECT_EQ(journal, (std::vector<std::string>{"Scroller.Down at 540,960 d 0,0", "Scroller.Up at 540,960 d 0,0"}));

    // A drag on the row: the scroller drags and takes the press over, so no click follows
    // even though the release is back over the row.
    journal.clear();
    ui.PointerDown(0, {540, 960});
    // 30 px is well past the 10 px drag threshold.
    ui.PointerMove(0, {540, 990});
    ui.PointerUp(0, {540, 960});
    world.Step(kFrame);
    EXPECT_EQ(rowClicks.clicks, 1);
    // The release back at 960 counts as a last move, which accounts for the second Drag.
    EXPECT_EQ(journal.size(), 6u);  // Down, BeginDrag, Drag, Drag, Up, EndDrag
    EXPECT_EQ(journal.back(), "Scroller.EndDrag at 540,960 d 0,0");
    (void)label;
}

// Each of the last three cases switches off a single condition, so that condition alone explains
// the missing click.
TEST(EventSystem, ButtonsClickOnlyWhenInteractableThroughTheirGroups) {
    struct Case {
        const char* name;
        bool buttonInteractable;
        bool groupInteractable;
        bool buttonEnabled;
        int expectedClicks;
    } cases[] = {
        {"interactable", true, true, true, 1},
        {"button not interactable", false, true, true, 0},
        {"a group above locks it", true, false, true, 0},
        {"button component disabled", true, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.AddSystem<UiSystem>();
        GameObject& canvas = MakeCanvas(world, "Canvas");
        GameObject& page = world.CreateObject("Page", &canvas);
        // The group sits on the parent, so its setting has to reach the button through the
        // hierarchy.
        page.AddComponent<CanvasGroup>().SetInteractable(c.groupInteractable);
        int clicks = 0;
        GameObject& play = MakeButton(world, page, "Play", Centered({400, 200}), clicks);
        play.GetComponent<Button>()->SetInteractable(c.buttonInteractable);
        play.GetComponent<Button>()->SetEnabled(c.buttonEnabled);

        EXPECT_TRUE(ClickObject(world, "Canvas/Page/Play"));  // the press lands either way
        EXPECT_EQ(clicks, c.expectedClicks);
    }
}

TEST(EventSystem, HandlersThatGoAwayMidPressAreSkipped) {
    World world;
    UiSystem& ui = world.AddSystem<UiSystem>();
    GameObject& canvas = MakeCanvas(world, "Canvas");
    std::vector<std::string> journal;

    // The first handler destroys its object on press: the second one on it hears nothing.
    GameObject& doomed = MakePanel(world, canvas, "Doomed", Centered({200, 200}, {-300, 0}));
    auto& first = doomed.AddComponent<PointerRecorder>(journal, "First");
    doomed.AddComponent<PointerRecorder>(journal, "Second");
    first.onDown = [&] { world.Destroy(doomed); };

    // This one is pressed, then destroyed before the release arrives.
    GameObject& gone = MakePanel(world, canvas, "Gone", Centered({200, 200}, {300, 0}));
    gone.AddComponent<PointerRecorder>(journal, "Gone");

    ui.PointerDown(0, {240, 960});
    ui.PointerDown(1, {840, 960});
    world.Step(kFrame);
    world.Destroy(gone);
    // This frame lets the destruction finish before any further input arrives.
    world.Step(kFrame);
    // Both pointers move 240 px before release, enough to begin a drag if a handler were left to
    // receive it.
    ui.PointerMove(0, {240, 1200});
    ui.PointerUp(0, {240, 1200});
    ui.PointerMove(1, {840, 1200});
    ui.PointerUp(1, {840, 1200});
    world.Step(kFrame);

    EXPECT_EQ(journal, (std::vector<std::string>{"First.Down at 240,960 d 0,0", "Gone.Down at 840,960 d 0,0"}));
    // The pointers themselves are still released properly, even though nobody heard about it.
    EXPECT_FALSE(ui.IsAnyPointerHeld());
}

TEST(EventSystem, BadInputIsLoggedAndIgnored) {
    World world;
    UiSystem& ui = world.AddSystem<UiSystem>();
    GameObject& canvas = MakeCanvas(world, "Canvas");
    int clicks = 0;
    MakeButton(world, canvas, "Play", Stretch(), clicks);
    LogCapture capture;

    // The button fills the screen, so this release lands on it and still must not count as a
    // click.
    ui.PointerUp(7, {10, 10});
    world.Step(kFrame);
    EXPECT_TRUE(capture.Contains("[UI] Pointer 7 was released without a press; ignored"));
    EXPECT_EQ(clicks, 0);

    // A second press without a release ends the first one without a click.
    ui.PointerDown(0, {10, 10});
    ui.PointerDown(0, {20, 20});
    ui.PointerUp(0, {20, 20});
    world.Step(kFrame);
    EXPECT_TRUE(capture.Contains(
        "[UI] Pointer 0 went down again without a release; the earlier press ends without a click"));
    // The one click comes from the second press, whose release is over the same button.
    EXPECT_EQ(clicks, 1);

    Screen broken;
    // A width of zero is refused, and the screen set before stays in force.
    broken.size = {0, 1920};
    EXPECT_FALSE(ui.SetScreen(broken));
    EXPECT_TRUE(capture.ContainsSubstring("[UI] Screen size must be positive"));
    EXPECT_EQ(ui.GetScreen().size, (Vec2{1080, 1920}));

    Screen noSafeArea;
    noSafeArea.size = {1440, 2560};
    // This area starts at x 2000, outside a screen 1440 wide. The screen is accepted all the same,
    // with the whole of it as safe area.
    noSafeArea.safeArea = {2000, 0, 100, 100};
    EXPECT_TRUE(ui.SetScreen(noSafeArea));
    EXPECT_EQ(ui.GetScreen().safeArea, (Rect{0, 0, 1440, 2560}));
}

TEST(EventSystem, CanvasesMadeBeforeTheSystemAreFound) {
    World world;
    GameObject& canvas = MakeCanvas(world, "Canvas");
    int clicks = 0;
    MakeButton(world, canvas, "Play", Stretch(), clicks);
    // The canvas lives through a full frame before the system exists, so the system has to pick up
    // canvases that are already there.
    world.Step(kFrame);
    world.AddSystem<UiSystem>();

    EXPECT_TRUE(ClickAt(world, {540, 960}));
    EXPECT_EQ(clicks, 1);
    canvas.GetComponent<Canvas>()->SetEnabled(false);
    LogCapture capture;
    // With its canvas disabled the button cannot be hit, and the helper reports that nothing was.
    EXPECT_FALSE(ClickAt(world, {540, 960}));
    EXPECT_EQ(clicks, 1);
}

TEST(UiCallback, ListenersMayChangeTheListWhileItRuns) {
    UiCallback callback;
    std::vector<std::string> calls;
    // Declared ahead of the listener, which captures it by reference; the real id is filled in
    // once AddListener returns, before any call needs it.
    UiCallback::ListenerId selfRemoving = 0;
    selfRemoving = callback.AddListener([&] {
        calls.push_back("once");
        callback.RemoveListener(selfRemoving);
    });
    callback.AddListener([&] {
        calls.push_back("adder");
        // The first listener has already removed itself by now, so the count is 2 and one is
        // added. In the second run the count is 3 and nothing more is added.
        if (callback.ListenerCount() < 3) callback.AddListener([&] { calls.push_back("added"); });
    });
    callback.AddListener([&] { calls.push_back("last"); });

    callback.Invoke();
    // A listener added during a run waits for the next one, and a removal does not make the run
    // skip the listener after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "adder", "last"}));
    calls.clear();
    callback.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"adder", "last", "added"}));

    callback.RemoveAllListeners();
    callback.Invoke();
    EXPECT_EQ(callback.ListenerCount(), 0u);
    // Removing an id that is no longer in the list returns false and does nothing else.
    EXPECT_FALSE(callback.RemoveListener(selfRemoving));
}

}  // namespace
}  // namespace Lumora
