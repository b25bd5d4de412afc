/*
 * Checks UI layout arithmetic against literal expected values. A screen size and a match value
 * give a scale, the screen divided by that scale gives the canvas size, and nested rects are
 * resolved in canvas units with the origin at the bottom left. The table tests that need a scene
 * build a fresh World for each row, so rows share no state. RectsFollowEveryChangeAboveThem
 * instead keeps one scene and alters it step by step, so its expectations depend on the order of
 * its calls.
 */
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiLayout.h"

namespace Lumora {
namespace {

using namespace Testing;

// The safe area equals the whole screen, so no inset can shift the rects expected below.
Screen ScreenOfSize(float w, float h) {
    Screen s;
    s.size = {w, h};
    s.safeArea = {0, 0, w, h};
    return s;
}

// The expected factor equals (w / 1080)^(1 - match) * (h / 1920)^match. For 1536 x 2048 the two
// ratios are 1.422222 and 1.066667, and at match 0.5 the result is the square root of their
// product, 1.231681.
TEST(CanvasScaler, BlendsWidthAndHeightScalesLogarithmically) {
    struct Case {
        Vec2 screen;
        float match;
        float expected;
    } cases[] = {
        {{1080, 1920}, 0.0f, 1.0f},        // reference phone
        {{1080, 1920}, 1.0f, 1.0f},
        {{2160, 3840}, 0.5f, 2.0f},        // same shape, twice the pixels
        {{1536, 2048}, 0.0f, 1.422222f},   // 3:4 tablet fitted by width
        {{1536, 2048}, 1.0f, 1.066667f},   // ... and by height
        {{1536, 2048}, 0.5f, 1.231681f},   // geometric mean, not the arithmetic 1.244
        {{1080, 2400}, 1.0f, 1.25f},       // tall phone fitted by height
        {{1080, 2400}, 3.0f, 1.25f},       // match is clamped to 1
        {{0, 1920}, 0.0f, 1.0f},           // no screen yet: no scaling rather than infinity
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
        // The table's constants are rounded to six decimals, hence a tolerance instead of
        // equality.
        EXPECT_NEAR(CanvasScaler::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.expected, 1e-5f);
    }
}

TEST(RectTransform, AnchorsPivotsAndStretchingInsideAScaledCanvas) {
    const RectLayout center = Centered({200, 100});
    // The braces hold anchor min, anchor max, pivot, size delta and anchored position. With the
    // anchors spread to the parent's corners, size delta is added to the parent's size: 1080 - 100
    // = 980 wide, and the centred pivot leaves 50 on either side.
    const RectLayout stretchWithMargins{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-100, -200}, {0, 0}};
    // Anchors and pivot share the corner, so the position offsets the rect's own top right corner.
    // On a 1080 x 1440 canvas the right edge is 1080 - 20 = 1060 and the top is 1440 - 40 = 1400,
    // giving x 760 and y 1280.
    const RectLayout topRightCorner{{1, 1}, {1, 1}, {1, 1}, {300, 120}, {-20, -40}};
    const RectLayout bottomBar{{0, 0}, {1, 0}, {0.5f, 0}, {0, 150}, {0, 30}};
    const RectLayout pivotAtCorner{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {10, 20}};

    struct Case {
        const char* name;
        Vec2 screen;
        float match;
        RectLayout layout;
        Rect expected;  // canvas units
        float scale;    // screen pixels per canvas unit
    } cases[] = {
        {"centre, phone", {1080, 1920}, 0, center, {440, 910, 200, 100}, 1},
        {"centre, tablet by height", {1536, 2048}, 1, center, {620, 910, 200, 100}, 1.066667f},
        {"margins, phone", {1080, 1920}, 0, stretchWithMargins, {50, 100, 980, 1720}, 1},
        {"margins, tall phone", {1080, 2400}, 0, stretchWithMargins, {50, 100, 980, 2200}, 1},
        {"margins, tablet by height", {1536, 2048}, 1, stretchWithMargins, {50, 100, 1340, 1720}, 1.066667f},
        {"corner, phone", {1080, 1920}, 0, topRightCorner, {760, 1760, 300, 120}, 1},
        {"corner, tablet by height", {1536, 2048}, 1, topRightCorner, {1120, 1760, 300, 120}, 1.066667f},
        {"corner, tablet by width", {1536, 2048}, 0, topRightCorner, {760, 1280, 300, 120}, 1.422222f},
        {"bottom bar, tablet by height", {1536, 2048}, 1, bottomBar, {0, 30, 1440, 150}, 1.066667f},
        {"pivot at corner, phone", {1080, 1920}, 0, pivotAtCorner, {550, 980, 100, 100}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        world.AddSystem<UiSystem>().SetScreen(ScreenOfSize(c.screen.x, c.screen.y));
        GameObject& canvas = MakeCanvas(world, "Canvas", 0, c.match);
        GameObject& element = world.CreateObject("Element", &canvas);
        const RectTransform& rect = AddRect(element, c.layout);

        ExpectRect(rect.GetRect(), c.expected);
        const Rect e = c.expected;
        // Looser tolerance because c.scale is itself rounded: 1760 * 1.066667 is 1877.3339, while
        // the exact ratio 16/15 gives 1877.3333.
        ExpectRect(rect.GetScreenRect(), {e.x * c.scale, e.y * c.scale, e.width * c.scale, e.height * c.scale}, 1e-2f);
    }
}

TEST(RectTransform, TransformScaleShrinksTheSubtreeAboutThePivot) {
    World world;
    world.AddSystem<UiSystem>();
    GameObject& canvas = MakeCanvas(world, "Canvas");
    GameObject& panel = world.CreateObject("Panel", &canvas);
    AddRect(panel, Centered({200, 100}));  // (440, 910, 200, 100), pivot at (540, 960)
    panel.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
    GameObject& badge = world.CreateObject("Badge", &panel);
    // The badge hangs from the panel's scaled corner at (590, 985), and its 20 units shrink to 10
    // because the parent's scale applies to size as well as position.
    const RectTransform& badgeRect = AddRect(badge, {{1, 1}, {1, 1}, {1, 1}, {20, 20}, {0, 0}});
    GameObject& plain = world.CreateObject("Plain", &panel);  // no RectTransform: fills its parent

    ExpectRect(panel.GetComponent<RectTransform>()->GetRect(), {490, 935, 100, 50});
    ExpectRect(badgeRect.GetRect(), {580, 975, 10, 10});
    ExpectRect(UiLayout::FrameOf(plain).CanvasRect(), {490, 935, 100, 50});
}

TEST(RectTransform, RectsFollowEveryChangeAboveThem) {
    World world;
    UiSystem& ui = world.AddSystem<UiSystem>();
    GameObject& canvas = MakeCanvas(world, "Canvas");
    GameObject& panel = world.CreateObject("Panel", &canvas);
    RectTransform& panelRect = AddRect(panel, Centered({400, 400}));
    GameObject& fill = world.CreateObject("Fill", &panel);
    const RectTransform& fillRect = AddRect(fill, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}});
    // Reading before any change matters: a rect cached here and not invalidated would fail the
    // later checks, which reread the same fillRect after changes made to other objects.
    ExpectRect(fillRect.GetRect(), {350, 770, 380, 380});

    panelRect.SetSizeDelta({600, 400});
    ExpectRect(fillRect.GetRect(), {250, 770, 580, 380});

    ui.SetScreen(ScreenOfSize(1536, 2048));  // match 0: canvas 1080 x 1440
    // The canvas centre drops from y 960 to 720, and 720 minus half of 380 is 530. The width is
    // still 1080 units, so x stays at 250.
    ExpectRect(fillRect.GetRect(), {250, 530, 580, 380});
    canvas.GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(1);  // canvas 1440 x 1920
    ExpectRect(fillRect.GetRect(), {430, 770, 580, 380});
    ExpectRect(fillRect.GetScreenRect(), {458.6667f, 821.3333f, 618.6667f, 405.3333f}, 1e-2f);
}

TEST(CanvasGroup, CombinesWithParentGroupsUpToOneThatIgnoresThem) {
    // Omitted trailing members keep these defaults, so {true} is a group that changes nothing,
    // while {} means no component is added at all.
    struct GroupSpec {
        bool present = false;
        float alpha = 1;
        bool interactable = true;
        bool blocks = true;
        bool ignoreParents = false;
        bool enabled = true;
    };
    struct Case {
        const char* name;
        GroupSpec outer, inner;
        CanvasGroupState expected;
    } cases[] = {
        {"no groups", {}, {}, {1, true, true}},
        {"alphas multiply", {true, 0.5f}, {true, 0.4f}, {0.2f, true, true}},
        {"outer locks interaction", {true, 1, false}, {true}, {1, false, true}},
        {"inner stops raycasts", {true}, {true, 1, true, false}, {1, true, false}},
        {"inner ignores the outer", {true, 0.5f, false, false}, {true, 0.8f, true, true, true}, {0.8f, true, true}},
        {"a disabled group counts for nothing", {true, 0, false, false, false, false}, {}, {1, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        UiSystem& ui = world.AddSystem<UiSystem>();
        GameObject& canvas = MakeCanvas(world, "Canvas");
        GameObject& outer = world.CreateObject("Outer", &canvas);
        GameObject& inner = world.CreateObject("Inner", &outer);
        GameObject& leaf = MakePanel(world, inner, "Leaf", Stretch());
        auto addGroup = [](GameObject& o, const GroupSpec& g) {
            if (!g.present) return;
            auto& group = o.AddComponent<CanvasGroup>();
            group.SetAlpha(g.alpha);
            group.SetInteractable(g.interactable);
            group.SetBlocksRaycasts(g.blocks);
            group.SetIgnoreParentGroups(g.ignoreParents);
            group.SetEnabled(g.enabled);
        };
        addGroup(outer, c.outer);
        addGroup(inner, c.inner);

        const CanvasGroupState state = CanvasGroup::Resolve(leaf);
        EXPECT_NEAR(state.alpha, c.expected.alpha, 1e-6f);
        EXPECT_EQ(state.interactable, c.expected.interactable);
        EXPECT_EQ(state.blocksRaycasts, c.expected.blocksRaycasts);
        // The event system walks down the tree instead; it must agree.
        EXPECT_EQ(ui.Raycast(world, {540, 960}) == &leaf, c.expected.blocksRaycasts);
    }
}

}  // namespace
}  // namespace Lumora
