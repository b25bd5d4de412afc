#include "core/ui/NotchSaveArea.h"

#include "../TestEngine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A page root canvas scaled from 1080 x 1920, with one rectangle authored at the centre, as a
// page's safe-area child is before it is fitted.
class NotchSaveAreaTest : public ::testing::Test {
protected:
    void SetUp() override {
        root.AddComponent<RectTransform>();
        root.AddComponent<Canvas>();
        root.AddComponent<CanvasScaler>();
        rect = &safeArea.AddComponent<RectTransform>();
        rect->SetSizeDelta({0.0f, 0.0f});
    }

    void SetScreen(Vec2 size, Rect safe) { ASSERT_TRUE(ui.SetScreen(Screen{size, safe, 0.0f})); }

    static void ExpectRect(const Rect& actual, const Rect& expected) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f);
        EXPECT_NEAR(actual.y, expected.y, 0.01f);
        EXPECT_NEAR(actual.width, expected.width, 0.01f);
        EXPECT_NEAR(actual.height, expected.height, 0.01f);
    }

    Testing::TestEngine engine;  // the banner room the static calls reach; it outlives the world
    World world;
    UiSystem& ui = world.AddSystem<UiSystem>();
    GameObject& root = world.CreateObject("Canvas");
    GameObject& safeArea = world.CreateObject("SafeArea", &root);
    RectTransform* rect = nullptr;
};

TEST_F(NotchSaveAreaTest, FitsTheSafeAreaInScreenPixels) {
    struct Case {
        const char* name;
        Vec2 screen;
        Rect safe;
        float bottomOffset;
        Rect expected;  // screen pixels
    };
    // 1170 x 2532 is not the reference size, so canvas units and pixels differ by 1170 / 1080.
    const Case cases[] = {
        {"full screen", {1080, 1920}, {0, 0, 1080, 1920}, 0, {0, 0, 1080, 1920}},
        {"notched portrait", {1170, 2532}, {0, 102, 1170, 2289}, 0, {0, 102, 1170, 2289}},
        {"notched portrait with a banner", {1170, 2532}, {0, 102, 1170, 2289}, NotchSaveArea::kBannerHeight,
         {0, 192, 1170, 2199}},
        {"full screen with a banner", {1080, 1920}, {0, 0, 1080, 1920}, 90, {0, 90, 1080, 1830}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetScreen(c.screen, c.safe);
        NotchSaveArea::SetBottomOffset(c.bottomOffset);
        NotchSaveArea::RegisterRectTransform(rect);
        ExpectRect(rect->GetScreenRect(), c.expected);
    }
    EXPECT_EQ(safeArea.GetComponents().size(), 2u);  // registered four times, one NotchSaveArea
}

TEST_F(NotchSaveAreaTest, RefitsWhenTheScreenOrTheBannerChanges) {
    NotchSaveArea::RegisterRectTransform(rect);
    SetScreen({1170, 2532}, {0, 102, 1170, 2289});
    world.Step(kFrame);
    ExpectRect(rect->GetScreenRect(), {0, 102, 1170, 2289});

    NotchSaveArea::SetBottomOffset(NotchSaveArea::kBannerHeight);
    world.Step(kFrame);
    ExpectRect(rect->GetScreenRect(), {0, 192, 1170, 2199});

    // A hidden rectangle misses the change and catches up when it shows again.
    safeArea.SetActive(false);
    NotchSaveArea::SetBottomOffset(0.0f);
    SetScreen({2532, 1170}, {141, 0, 2250, 1170});  // turned to landscape, notch on the left
    world.Step(kFrame);
    safeArea.SetActive(true);
    ExpectRect(rect->GetScreenRect(), {141, 0, 2250, 1170});
}

TEST_F(NotchSaveAreaTest, AMissingRectangleIsLogged) {
    LogCapture capture;
    NotchSaveArea::RegisterRectTransform(nullptr);
    EXPECT_TRUE(capture.Contains("[Notch Save Area]: A null rectangle can't be kept inside the safe area."));
}

}  // namespace
}  // namespace Lumora
