/*
 * Drives the scale and fade animations of one element through a stepped world and checks the
 * values they reach and when their callbacks run. Both play on the tween engine that TweenSystem
 * updates, so nothing moves between calls to Run. The cases cover a timed show, an immediate hide,
 * a stopped time scale and an element destroyed under its animations.
 */
#include "core/tween/TweenEngine.h"
#include "core/tween/TweenSystem.h"
#include "core/ui/UIFadeAnimation.h"
#include "core/ui/UIScaleAnimation.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class UIAnimationTest : public ::testing::Test {
protected:
    void SetUp() override { world.AddSystem<TweenSystem>(&tweens); }

    // Steps until `seconds` of frame time have passed (rounded to whole frames).
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) world.Step(kFrame);
    }
    float Scale() const { return element.GetTransform().GetLocalScale().x; }

    // Must stay above world, whose TweenSystem keeps a pointer to it until the world is destroyed.
    TweenEngine tweens;
    World world;
    GameObject& element = world.CreateObject("Element");
};

TEST_F(UIAnimationTest, ScaleShowPeaksAtTheMultiplierThenSettlesAtOne) {
    UIScaleAnimation animation(element);
    int completed = 0;
    animation.Show(1.1f, 0.5f, 0.0f, false, [&] { ++completed; });
    // Show sets the start scale itself, before any frame has passed, so the element does not flash
    // at full size.
    EXPECT_EQ(Scale(), 0.0f);
    // 0.32 s rounds to 19 frames, or about 0.317 s, a little short of the peak; the tolerance of
    // 1e-3 allows for that.
    Run(0.32f);  // the first 64 % of the duration
    EXPECT_NEAR(Scale(), 1.1f, 1e-3f);
    EXPECT_EQ(completed, 0);
    // 0.18 s rounds to 11 frames, which makes 30 in all: exactly the 0.5 s of the animation.
    Run(0.18f);
    EXPECT_NEAR(Scale(), 1.0f, 1e-5f);
    EXPECT_EQ(completed, 1);

    // With the flag set to true the end scale and the callback both come inside the call, without
    // a frame in between.
    animation.Hide(1.1f, 0.5f, 0.0f, true, [&] { ++completed; });
    EXPECT_EQ(Scale(), 0.0f);
    EXPECT_EQ(completed, 2);
}

TEST_F(UIAnimationTest, AtTimeScaleZeroFadesFinishAndScalesWait) {
    UIScaleAnimation scale(element);
    UIFadeAnimation fade(element);  // adds the canvas group
    ASSERT_NE(element.GetComponent<CanvasGroup>(), nullptr);
    bool scaled = false;
    bool faded = false;
    // The frames still pass but add no scaled time, so only an animation running on unscaled time
    // can finish.
    world.GetTime().SetTimeScale(0.0f);
    scale.Show(1.1f, 0.5f, 0.0f, false, [&] { scaled = true; });
    fade.Show(0.3f, 0.0f, false, [&] { faded = true; });
    Run(1.0f);
    EXPECT_TRUE(faded);
    EXPECT_EQ(element.GetComponent<CanvasGroup>()->GetAlpha(), 1.0f);
    EXPECT_FALSE(scaled);
    EXPECT_EQ(Scale(), 0.0f);
}

TEST_F(UIAnimationTest, AMissingElementIsLoggedAndStillCompletes) {
    UIScaleAnimation scale(element);
    UIFadeAnimation fade(element);
    // The animations were built on a living element and lose it afterwards; each call must then
    // log and complete at once, as no frame is stepped here.
    world.Destroy(element);
    int completed = 0;
    LogCapture capture;
    scale.Show(1.1f, 0.5f, 0.0f, false, [&] { ++completed; });
    fade.Hide(0.3f, 0.0f, false, [&] { ++completed; });
    EXPECT_EQ(completed, 2);
    EXPECT_TRUE(capture.Contains(
        "Transform value cannot be null. Please ensure it is assigned in the Inspector or passed through the "
        "constructor."));
    EXPECT_TRUE(capture.Contains(
        "CanvasGroup value cannot be null. Please ensure it is assigned in the Inspector or passed through the "
        "constructor."));
}

}  // namespace
}  // namespace Lumora
