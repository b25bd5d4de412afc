#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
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

// Portrait screens draw with the authored view; a landscape one sees as far sideways as a square
// screen does, not a strip of road in a wide field.
TEST(CameraFieldOfView, LandscapeScreensKeepTheSidewaysViewOfASquareOne) {
    EXPECT_FLOAT_EQ(Camera::DrawnFieldOfView(60.0f, 9.0f / 16.0f), 60.0f);
    EXPECT_FLOAT_EQ(Camera::DrawnFieldOfView(60.0f, 1.0f), 60.0f);
    constexpr float kRadians = 3.14159265358979f / 180.0f;
    for (float aspect : {4.0f / 3.0f, 16.0f / 9.0f, 21.0f / 9.0f}) {
        const float drawn = Camera::DrawnFieldOfView(60.0f, aspect);
        EXPECT_LT(drawn, 60.0f);
        EXPECT_NEAR(std::tan(drawn * 0.5f * kRadians) * aspect, std::tan(30.0f * kRadians), 1e-5f) << aspect;
    }
}

}  // namespace
}  // namespace Lumora
