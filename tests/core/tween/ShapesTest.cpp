/*
 * Drives transforms, materials, canvas groups, images and rect transforms with tweens in a world
 * stepped at sixty frames per second, then reads the targets back. A typical test starts its
 * tweens, advances the world with Frames and compares values partway and at the end, which pins
 * both the path and the landing. Frame counts follow from the durations: 0.5 seconds is 30 frames,
 * so Frames(15) is the midpoint. The world ticks the fixture's own engine, so ActiveCount shows
 * whether finished tweens were let go. The last two tests destroy a target under running tweens
 * and expect no completion.
 */
#include "TweenFixture.h"

#include "core/tween/TweenExtensions.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

#include <vector>

namespace Lumora {
namespace {

// Compares component by component with a tolerance, for values that pass through a parent's
// transform, a rotation or an unfinished tween and so pick up float rounding. Landing values that
// must be exact use EXPECT_EQ instead.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

using Shapes = TweenFixture;

TEST_F(Shapes, TransformTweensLandExactlyOnTheirTargets) {
    Transform& scaled = MakeObject("Scaled");
    Transform& parent = MakeObject("Parent");
    Transform& moved = world.CreateObject("Moved", &parent.GetGameObject()).GetTransform();
    Transform& recoil = MakeObject("Recoil");
    Transform& turned = MakeObject("Turned");
    // Under this parent the world target (0, 5, 0) is the local position (-5, 2.5, 0), so a tween
    // that wrote its target as a local position would land elsewhere.
    parent.SetPosition({10.0f, 0.0f, 0.0f});
    parent.SetLocalScale({2.0f, 2.0f, 2.0f});
    recoil.SetLocalPosition({1.0f, 2.0f, 3.0f});

    // BackOut overshoots before it settles, so the exact comparison at the end shows that the last
    // value written is the target itself.
    Tween::DOScale(scaled, Vec3(1.0f, 2.0f, 3.0f), 0.5f).SetEasing(Ease::BackOut);
    Tween::DOMove(moved, {0.0f, 5.0f, 0.0f}, 0.5f);
    Tween::DOLocalMoveZ(recoil, 1.5f, 0.5f).SetEasing(Ease::SineOut);
    Tween::DOLocalRotate(turned, Vec3(0.0f, 90.0f, 0.0f), 0.5f);
    Frames(15);
    // Halfway in time SineOut has covered sin(45 degrees), about 0.7071, of the way from 3 to 1.5,
    // which puts z near 1.9393.
    EXPECT_NEAR(recoil.GetLocalPosition().z, 3.0f - 1.5f * 0.70710678f, 1e-4f);
    ExpectNear(turned.Forward(), Vec3(0.70710678f, 0.0f, 0.70710678f));
    Frames(15);

    EXPECT_EQ(scaled.GetLocalScale(), Vec3(1.0f, 2.0f, 3.0f));
    ExpectNear(moved.GetPosition(), {0.0f, 5.0f, 0.0f});  // world position, under a scaled parent
    EXPECT_EQ(recoil.GetLocalPosition(), Vec3(1.0f, 2.0f, 1.5f));  // x and y untouched
    ExpectNear(turned.Forward(), Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(engine.ActiveCount(), 0u);
}

TEST_F(Shapes, StartValuesAreReadWhenTheDelayEnds) {
    Transform& t = MakeObject();
    Tween::DOScale(t, 1.0f, 0.5f, 0.25f);
    t.SetLocalScale(Vec3::Zero());  // set after starting, as page animations do
    Frames(15 + 15);                // the delay, then half the way
    // Halfway from the zero set after the start to the target of 1. One frame moves the scale by
    // 1/30, far more than the tolerance, so a delay that is off by a frame fails here.
    ExpectNear(t.GetLocalScale(), {0.5f, 0.5f, 0.5f}, 2e-3f);
}

TEST_F(Shapes, PushScaleGrowsToTheFirstScaleThenSettlesOnTheSecond) {
    Transform& t = MakeObject();
    t.SetLocalScale(Vec3::Zero());
    bool done = false;
    // The first part takes 18 frames and the second 12. Linear easing on both makes the
    // checkpoints plain fractions: 9 of 18 frames gives 0.6, and 6 of 12 on the way from 1.2 to 1
    // gives 1.1.
    Tween::DOPushScale(t, 1.2f, 1.0f, 0.3f, 0.2f, Ease::Linear, Ease::Linear).OnComplete([&] { done = true; });
    Frames(9);
    EXPECT_NEAR(t.GetLocalScale().x, 0.6f, 1e-3f);  // halfway through the first part
    Frames(9);
    EXPECT_NEAR(t.GetLocalScale().x, 1.2f, 1e-3f);
    Frames(6);
    EXPECT_NEAR(t.GetLocalScale().x, 1.1f, 1e-3f);
    // Completion belongs to the whole push, so reaching the first scale must not have raised it.
    EXPECT_FALSE(done);
    Frames(6);
    EXPECT_TRUE(done);
    EXPECT_EQ(t.GetLocalScale(), Vec3::One());
}

TEST_F(Shapes, PingPongSwingsUntilStoppedAndRunsWhilePaused) {
    Transform& t = MakeObject();
    world.GetTime().SetTimeScale(0.0f);  // paused game: the pulse is on unscaled time
    // One swing takes 30 frames, so a sample after every 15 reads the middle and the end of a
    // swing, and eight samples cover two rounds out and back.
    TweenCase pulse = Tween::DOPingPongScale(t, 1.0f, 1.5f, 0.5f, Ease::Linear, Ease::Linear, 0.0f, true);
    std::vector<float> samples;
    for (int i = 0; i < 8; ++i) {
        Frames(15);
        samples.push_back(t.GetLocalScale().x);
    }
    const std::vector<float> expected = {1.25f, 1.5f, 1.25f, 1.0f, 1.25f, 1.5f, 1.25f, 1.0f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(samples[i], expected[i], 2e-3f) << "sample " << i;
    EXPECT_TRUE(pulse.IsActive());

    // Seven frames into the next outward swing the scale is about 1.12, so completing has to move
    // it; it cannot pass by already resting at 1.
    Frames(7);
    EXPECT_TRUE(TweenExtensions::CompleteActive(pulse));
    EXPECT_EQ(t.GetLocalScale(), Vec3::One());  // completing rests it on the first scale
}

TEST_F(Shapes, MaterialColourAndSetterColour) {
    MeshRenderer& renderer = world.CreateObject("Figure").AddComponent<MeshRenderer>();
    renderer.GetMaterial().SetColor("_EmissionColor", Color::Clear());
    Tween::DOColor(renderer, "_EmissionColor", Color::Red(), 0.5f);
    Color written;
    // The setter form has no target of its own to write to. The first argument is the owner whose
    // life the case follows, and null means there is none, so the captured variable must outlive
    // the tween.
    Tween::DOColor(nullptr, [&](const Color& c) { written = c; }, Color::Black(), Color::White(), 0.5f);
    Frames(15);
    EXPECT_NEAR(renderer.GetMaterial().GetColor("_EmissionColor").r, 0.5f, 1e-3f);
    EXPECT_NEAR(written.g, 0.5f, 1e-3f);
    Frames(15);
    EXPECT_EQ(renderer.GetMaterial().GetColor("_EmissionColor"), Color::Red());
    EXPECT_EQ(written, Color::White());
}

TEST_F(Shapes, UiFadesAndSlides) {
    GameObject& panel = world.CreateObject("Panel");
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    RectTransform& rect = panel.AddComponent<RectTransform>();
    Image& image = world.CreateObject("Icon", &panel).AddComponent<Image>();
    group.SetAlpha(0.0f);
    rect.SetAnchoredPosition({0.0f, -2000.0f});
    image.SetColor({0.2f, 0.4f, 0.6f, 1.0f});

    // Page fades run on unscaled time, so they also play while the game is paused.
    world.GetTime().SetTimeScale(0.0f);
    Tween::DOFade(group, 1.0f, 0.5f, 0.0f, true);
    Tween::DOFade(image, 0.6f, 0.5f, 0.0f, true);
    Tween::DOAnchoredPosition(rect, {0.0f, 0.0f}, 0.5f, 0.0f, true).SetEasing(Ease::SineOut);
    Frames(15);
    EXPECT_NEAR(group.GetAlpha(), 0.5f, 1e-3f);
    EXPECT_NEAR(image.GetAlpha(), 0.8f, 1e-3f);
    // SineOut leaves 1 - 0.7071 of the distance at half time, so y is near -585.8.
    EXPECT_NEAR(rect.GetAnchoredPosition().y, -2000.0f * (1.0f - 0.70710678f), 0.5f);
    Frames(15);
    EXPECT_EQ(group.GetAlpha(), 1.0f);
    EXPECT_EQ(image.GetColor(), Color(0.2f, 0.4f, 0.6f, 0.6f));  // only the alpha moves
    EXPECT_EQ(rect.GetAnchoredPosition(), Vec2(0.0f, 0.0f));
}

// A tween must never write into a destroyed target, and its completion event (which usually
// touches the target too) must not run.
TEST_F(Shapes, ADestroyedTargetEndsItsCaseQuietly) {
    GameObject& object = world.CreateObject("Gate");
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>();
    // A component for the setter form of DOColor. Passing it as the owner ties the case to the
    // object, since the lambda alone cannot tell the engine whose memory it writes to.
    struct Painted : Component {
        Color color;
    };
    Painted& painted = object.AddComponent<Painted>();
    CanvasGroup& group = object.AddComponent<CanvasGroup>();
    RectTransform& rect = object.AddComponent<RectTransform>();
    Image& image = object.AddComponent<Image>();
    int completions = 0;
    // The timed cases last 0.4 seconds, or 24 frames, with the two parts of the push added
    // together. The ping-pong has no end of its own.
    std::vector<TweenCase> cases = {
        Tween::DOScale(object.GetTransform(), 0.0f, 0.4f),
        Tween::DOPushScale(object.GetTransform(), 1.2f, 0.0f, 0.2f, 0.2f),
        Tween::DOPingPongScale(object.GetTransform(), 1.0f, 1.1f, 0.2f),
        Tween::DOMove(object.GetTransform(), {0.0f, 0.0f, 3.0f}, 0.4f),
        Tween::DOLocalMoveZ(object.GetTransform(), 1.0f, 0.4f),
        Tween::DOLocalRotate(object.GetTransform(), Vec3(70.0f, 0.0f, 0.0f), 0.4f),
        Tween::DOColor(renderer, "_EmissionColor", Color::Red(), 0.4f),
        Tween::DOColor(&painted, [&painted](const Color& c) { painted.color = c; }, Color::Black(), Color::Red(), 0.4f),
        Tween::DOFade(group, 0.0f, 0.4f),
        Tween::DOFade(image, 0.0f, 0.4f),
        Tween::DOAnchoredPosition(rect, {0.0f, 100.0f}, 0.4f),
    };
    for (TweenCase& c : cases) c.OnComplete([&] { ++completions; });
    // Gets the tweens under way first, so that the destruction hits running cases and not ones
    // still waiting to start.
    Frames(5);
    world.Destroy(object);  // the memory goes at the end of this frame
    Frames(1);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_FALSE(cases[i].IsActive()) << "case " << i;
    // Goes past the frame where the timed cases would have ended, so a completion that was merely
    // postponed would show up.
    Frames(30);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(engine.ActiveCount(), 0u);

    // Starting on a target that is already gone gives an empty case.
    GameObject& other = world.CreateObject("Other");
    world.Destroy(other);
    // No frame has run since Destroy, so the reference can still be used; the tween is refused
    // because the object already counts as destroyed.
    EXPECT_TRUE(Tween::DOScale(other.GetTransform(), 2.0f, 1.0f).IsEmpty());
}

TEST_F(Shapes, CompletingADestroyedTargetsCaseIsQuietToo) {
    GameObject& object = world.CreateObject("Obstacle");
    bool completed = false;
    TweenCase bounce = Tween::DOScale(object.GetTransform(), 1.1f, 0.15f).OnComplete([&] { completed = true; });
    world.Destroy(object);
    // No tick runs between the destruction and this call, so completing by hand must notice the
    // lost target itself. Either return value is accepted as long as the callback stayed silent.
    EXPECT_FALSE(TweenExtensions::CompleteActive(bounce) && completed);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(bounce.IsActive());
}

}  // namespace
}  // namespace Lumora
