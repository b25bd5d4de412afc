#include "core/ui/WideScreenPlacement.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

// A top-centre label given a top-left place for wide screens: it takes that place while the
// window is wider than high, and its authored one again when the window is turned back.
TEST(WideScreenPlacement, AWideWindowMovesTheRectangleAndTurningItBackRestoresIt) {
    World world;
    UiSystem& ui = world.AddSystem<UiSystem>();
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    GameObject& label = world.CreateObject("Label", &canvas);
    RectTransform& rect = label.AddComponent<RectTransform>();
    rect.SetAnchorMin({0.5f, 1.0f});
    rect.SetAnchorMax({0.5f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -90.0f});
    label.AddComponent<WideScreenPlacement>();  // wide place: the top-left corner, pivot there

    auto expectPlace = [&](Vec2 anchor, Vec2 pivot, Vec2 position) {
        EXPECT_EQ(rect.GetAnchorMin(), anchor);
        EXPECT_EQ(rect.GetAnchorMax(), anchor);
        EXPECT_EQ(rect.GetPivot(), pivot);
        EXPECT_EQ(rect.GetAnchoredPosition(), position);
    };
    struct Step {
        Vec2 screen;
        bool wide;
    } steps[] = {{{1080, 1920}, false}, {{1280, 720}, true}, {{1920, 1080}, true}, {{720, 720}, false}, {{720, 1600}, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(step.screen.x) + "x" + std::to_string(step.screen.y));
        ASSERT_TRUE(ui.SetScreen(Screen{step.screen, {0, 0, step.screen.x, step.screen.y}, 0.0f}));
        world.Step(1.0f / 60.0f);
        EXPECT_EQ(label.GetComponent<WideScreenPlacement>()->IsWide(), step.wide);
        if (step.wide) {
            expectPlace({0.0f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.0f});
        } else {
            expectPlace({0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -90.0f});
        }
    }
}

}  // namespace
}  // namespace Lumora
