#include "UiFixture.h"

#include "platform/log/Log.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTesting.h"

namespace Lumora {
namespace {

using namespace Testing;

// A 600 x 1000 viewport in the middle of the canvas (y 460..1460) over a 3000-tall list whose
// top row is a button.
struct ScrollFixture {
    explicit ScrollFixture(float match = 0.0f, Vec2 screenSize = {1080, 1920}) {
        Screen screen;
        screen.size = screenSize;
        screen.safeArea = {0, 0, screenSize.x, screenSize.y};
        ui.SetScreen(screen);
        GameObject& canvas = MakeCanvas(world, "Canvas", 0, match);
        GameObject& view = MakePanel(world, canvas, "View", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {600, 1000}, {0, 460}});
        view.AddComponent<RectMask>();
        scroll = &view.AddComponent<ScrollRect>();
        GameObject& list = world.CreateObject("List", &view);
        content = &AddRect(list, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 3000}, {0, 0}});
        scroll->SetContent(content);
        MakeButton(world, list, "Row0", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 200}, {0, 0}}, clicks);
    }

    void Drag(Vec2 from, Vec2 to) {
        ui.PointerDown(0, from);
        ui.PointerMove(0, to);
        ui.PointerUp(0, to);
        world.Step(kFrame);
    }

    World world;
    UiSystem& ui = world.AddSystem<UiSystem>();
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    int clicks = 0;
};

TEST(ScrollRect, DragMovesTheContentClampedToTheViewport) {
    ScrollFixture f;
    EXPECT_FLOAT_EQ(f.scroll->GetVerticalNormalizedPosition(), 1.0f);

    f.Drag({540, 700}, {540, 1200});  // finger up 500 px: the list follows
    EXPECT_FLOAT_EQ(f.content->GetAnchoredPosition().y, 500.0f);
    EXPECT_FLOAT_EQ(f.scroll->GetVerticalNormalizedPosition(), 0.75f);

    f.Drag({540, 500}, {540, 1450});
    f.Drag({540, 500}, {540, 1450});
    f.Drag({540, 500}, {540, 1450});  // far past the end: the bottom stops at the viewport's
    EXPECT_FLOAT_EQ(f.content->GetAnchoredPosition().y, 2000.0f);
    EXPECT_FLOAT_EQ(f.scroll->GetVerticalNormalizedPosition(), 0.0f);

    f.Drag({540, 1450}, {540, 500});
    f.Drag({540, 1450}, {540, 500});
    f.Drag({540, 1450}, {540, 500});  // and back past the top
    EXPECT_FLOAT_EQ(f.content->GetAnchoredPosition().y, 0.0f);

    f.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(f.content->GetAnchoredPosition().y, 1000.0f);
    f.scroll->SetVerticalNormalizedPosition(-3.0f);
    EXPECT_FLOAT_EQ(f.content->GetAnchoredPosition().y, 2000.0f);
}

TEST(ScrollRect, PixelDragsAreConvertedToCanvasUnits) {
    ScrollFixture f(1.0f, {1536, 2048});  // 1.0667 pixels per unit; the view sits at 720 x (490..1557) px
    f.Drag({768, 800}, {768, 1120});      // 320 px = 300 units
    EXPECT_NEAR(f.content->GetAnchoredPosition().y, 300.0f, 1e-3f);
}

TEST(ScrollRect, ContentShorterThanTheViewportStaysPinnedToTheTop) {
    ScrollFixture f;
    f.content->SetSizeDelta({0, 400});
    f.content->SetAnchoredPosition({0, -250});  // moved by code, out of place
    f.world.Step(kFrame);                        // re-clamped after the frame's updates
    EXPECT_FLOAT_EQ(f.content->GetAnchoredPosition().y, 0.0f);

    f.Drag({540, 700}, {540, 1200});
    EXPECT_FLOAT_EQ(f.content->GetAnchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(f.scroll->GetVerticalNormalizedPosition(), 1.0f);
}

TEST(ScrollRect, RowsScrolledOutOfTheViewportCannotBePressed) {
    ScrollFixture f;
    EXPECT_TRUE(ClickObject(f.world, "Canvas/View/List/Row0"));
    EXPECT_EQ(f.clicks, 1);

    // A drag that starts on the row scrolls and does not click it. Row0 now spans 1560..1760,
    // above the viewport's top, where the mask keeps it from the pointer.
    f.Drag({540, 1360}, {540, 1660});
    EXPECT_EQ(f.clicks, 1);
    LogCapture capture;
    EXPECT_FALSE(ClickObject(f.world, "Canvas/View/List/Row0"));
    EXPECT_TRUE(capture.ContainsSubstring("nothing at its centre"));
    EXPECT_EQ(f.clicks, 1);
}

}  // namespace
}  // namespace Lumora
