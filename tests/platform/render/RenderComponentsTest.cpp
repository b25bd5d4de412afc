#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Lumora {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Animator, TriggersLastOneFrameAndParametersStay) {
    World world;
    Animator& animator = world.CreateObject("Figure").AddComponent<Animator>();
    world.Step(kFrame);
    animator.SetTrigger("Impact");
    animator.SetBool("IsRunning", true);
    animator.SetFloat("Rolling Speed", 2.5f);
    EXPECT_TRUE(animator.IsTriggerSet("Impact"));
    world.Step(kFrame);  // the controller consumes it at the end of the frame
    EXPECT_FALSE(animator.IsTriggerSet("Impact"));
    EXPECT_EQ(animator.TriggerCount("Impact"), 1);
    EXPECT_TRUE(animator.GetBool("IsRunning"));
    EXPECT_FLOAT_EQ(animator.GetFloat("Rolling Speed"), 2.5f);
    EXPECT_FALSE(animator.GetBool("Unknown"));
    animator.OverrideClip("Run", "Run Fast");
    EXPECT_EQ(animator.GetClip("Run"), "Run Fast");
    EXPECT_EQ(animator.GetClip("Idle"), "Idle");
}

TEST(MeshRenderer, EachRendererOwnsItsMaterial) {
    World world;
    MeshRenderer& a = world.CreateObject("A").AddComponent<MeshRenderer>();
    MeshRenderer& b = world.CreateObject("B").AddComponent<MeshRenderer>();
    a.GetMaterial().SetColor("_EmissionColor", Color::Red());
    EXPECT_EQ(a.GetMaterial().GetColor("_EmissionColor"), Color::Red());
    EXPECT_FALSE(b.GetMaterial().HasColor("_EmissionColor"));
    a.GetMaterial().EnableKeyword("RIM_ON");
    a.GetMaterial().DisableKeyword("RIM_ON");
    EXPECT_FALSE(a.GetMaterial().IsKeywordEnabled("RIM_ON"));
}

// A mesh no back end can draw is refused when the content loads, not drawn as a box.
TEST(MeshRenderer, AMeshNameIsOneTheBackEndsDraw) {
    ComponentRegistry registry;
    RegisterRenderComponents(registry);
    TemplateLibrary library(registry);
    auto figure = [](const std::string& name, const char* mesh) {
        return R"({"name": ")" + name + R"(", "components": [{"type": "MeshRenderer", "mesh": ")" + mesh + "\"}]}";
    };
    EXPECT_TRUE(library.LoadText("capsule.json", figure("Figure", "capsule")).Ok());
    LogCapture capture;
    ContentResult result = library.LoadText("typo.json", figure("Typo", "boxx"));
    EXPECT_TRUE(result.HasError("typo.json: /components/0/mesh: expected a mesh name (box, cube, sphere, cylinder, "
                                "capsule, plane, quad), got \"boxx\""));
    EXPECT_EQ(library.Find("Typo"), nullptr);
    World world;
    GameObject* instance = library.Instantiate("Figure", world);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetComponent<MeshRenderer>()->GetMesh(), "capsule");
}

TEST(ParticleSystem, BurstPlaysForItsDurationThenFades) {
    World world;
    ParticleSystem& particles = world.CreateObject("Burst").AddComponent<ParticleSystem>();
    particles.SetDuration(0.5f);
    world.Step(kFrame);
    particles.Play();
    EXPECT_TRUE(particles.IsPlaying());
    for (int i = 0; i < 35; ++i) world.Step(kFrame);  // past 0.5 s: stopped, particles still fading
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_TRUE(particles.IsAlive());
    for (int i = 0; i < 35; ++i) world.Step(kFrame);  // past the lifetime as well
    EXPECT_FALSE(particles.IsAlive());
    particles.Play();
    particles.GetGameObject().SetActive(false);  // a pooled effect put away stops at once
    EXPECT_FALSE(particles.IsAlive());
    EXPECT_EQ(particles.GetPlayCount(), 2);
}

TEST(TrailRenderer, ForgetsOldPointsAndIsEmptyWhenPooledAgain) {
    World world;
    GameObject& bullet = world.CreateObject("Bullet");
    TrailRenderer& trail = bullet.AddComponent<TrailRenderer>();
    for (int i = 0; i < 60; ++i) {
        bullet.GetTransform().SetPosition({0, 0, static_cast<float>(i)});
        world.Step(kFrame);
    }
    // 0.2 s of trail at 60 frames a second.
    EXPECT_LE(trail.GetPointCount(), 14u);
    EXPECT_GE(trail.GetPointCount(), 12u);
    bullet.SetActive(false);
    EXPECT_EQ(trail.GetPointCount(), 0u);
}

// Screens from 9:16 to square draw the authored view; a landscape one sees as far sideways as a
// square screen does, not a strip of road in a wide field; a taller one keeps a 9:16 screen's
// sideways view and bottom edge and sees higher up. Pixels stay square throughout.
TEST(CameraView, EachShapeOfScreenDrawsItsOwnCutOfTheAuthoredView) {
    const float t = std::tan(30.0f * 3.14159265358979f / 180.0f);
    constexpr float kPhone = 9.0f / 16.0f;
    struct Case {
        float aspect;
        float halfWidth;
        float bottom;
    } cases[] = {
        {kPhone, t * kPhone, -t},  {0.75f, t * 0.75f, -t},      {1.0f, t, -t},
        {4.0f / 3.0f, t, -t * 0.75f}, {21.0f / 9.0f, t, -t * 9.0f / 21.0f},
        {0.45f, t * kPhone, -t},   {0.4f, t * kPhone, -t},      {kPhone - 1e-4f, t * kPhone, -t},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.aspect);
        const Camera::View view = Camera::DrawnView(60.0f, c.aspect);
        EXPECT_NEAR(view.halfWidth, c.halfWidth, 1e-5f);
        EXPECT_NEAR(view.bottom, c.bottom, 1e-5f);
        EXPECT_NEAR((view.top - view.bottom) * c.aspect, 2.0f * view.halfWidth, 1e-5f);
        if (c.aspect >= kPhone) {
            EXPECT_NEAR(view.top, -view.bottom, 1e-6f);
        }
    }
    EXPECT_NEAR(Camera::DrawnView(60.0f, 0.45f).top, -t + 2.0f * t * kPhone / 0.45f, 1e-5f);
}

// The viewport answer is the drawn view's: on a tall screen what the squad stands on keeps its
// place above the bottom edge (counted in screen widths, as the game's UI scales) and the top of
// the screen looks further down the road than a 9:16 one does.
TEST(CameraView, WorldToViewportFollowsTheOffCentreViewOfTallScreens) {
    World world;
    Camera& camera = world.CreateObject("Camera").AddComponent<Camera>();
    camera.SetFieldOfView(40.0f);
    camera.GetTransform().SetPosition({0, 20, -20});
    camera.GetTransform().SetLocalEulerAngles({36.0f, 0, 0});
    const Vec3 squad{0, 0, 0};
    auto heightInWidths = [&](float aspect, const Vec3& p) {
        Camera::SetScreenAspect(aspect);
        return camera.WorldToViewportPoint(p).y / aspect;
    };
    const float phone = heightInWidths(9.0f / 16.0f, squad);
    for (float aspect : {0.45f, 0.4f}) EXPECT_NEAR(heightInWidths(aspect, squad), phone, 1e-4f) << aspect;
    // A point on the road that lies on the top edge of a 9:16 screen lies inside a taller one.
    Camera::SetScreenAspect(9.0f / 16.0f);
    float z = 0.0f;
    while (camera.WorldToViewportPoint({0, 0, z}).y < 1.0f) z += 0.05f;
    Camera::SetScreenAspect(0.45f);
    EXPECT_LT(camera.WorldToViewportPoint({0, 0, z}).y, 0.95f);
    Camera::SetScreenAspect(Camera::kDefaultScreenAspect);
}

}  // namespace
}  // namespace Lumora
