/*
 * Checks that building a preview from a template keeps the drawable, active parts, scales them to
 * a requested size and hangs the result under a holder object, and that a camera turns world
 * points into screen positions. The fixture loads kTemplates through a registry that knows the
 * render and physics components; its tests call Build and read the returned object's children and
 * transform. The camera test stands apart from the fixture and changes the screen aspect, which is
 * static on Camera, so it puts the default back at its end.
 */
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RegisterPhysicsComponents.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelPreview.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralPose.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace Lumora {
namespace {

// A figure with what a gate must not carry (a trigger volume, an effect), a hidden part far
// above it, a pose reading an animator by path, and a placed template of its own.
constexpr const char* kTemplates = R"([
  { "name": "Gun Part",
    "children": [ { "name": "Barrel", "position": [0, 0, 0.5], "scale": [0.2, 0.2, 1.0],
                    "components": [ { "type": "MeshRenderer", "mesh": "box", "color": [1, 0, 0, 1] } ] } ] },
  { "name": "Figure", "position": [5, 5, 5],
    "components": [ { "type": "BoxCollider", "isTrigger": true, "size": [1, 2, 1] }, { "type": "ParticleSystem" } ],
    "children": [
      { "name": "Body", "position": [0, 1, 0], "scale": [1, 2, 1],
        "components": [ { "type": "MeshRenderer", "mesh": "box", "color": [0, 0, 1, 1] } ] },
      { "name": "Rig", "components": [ { "type": "Animator" } ] },
      { "name": "Leg", "components": [ { "type": "ProceduralPose", "animator": "Rig:Animator",
                                         "motions": [ { "kind": "Bob", "parameter": "Speed", "amount": 1, "speed": 2 } ] } ] },
      { "name": "Hidden", "active": false, "position": [0, 10, 0], "components": [ { "type": "MeshRenderer" } ] },
      { "template": "Gun Part", "name": "Gun", "position": [0, 1, 0] } ] },
  { "name": "Nothing To See", "components": [ { "type": "BoxCollider", "isTrigger": true } ] }
])";

// Members are built in declaration order: library takes registry, and holder is an object created
// in world, so neither may move above what it is made from.
class ModelPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both registrations come before LoadText because kTemplates names render and physics
        // component types. A failed ASSERT in SetUp keeps the test body from running, so Build is
        // not reached with an empty library.
        RegisterRenderComponents(registry);
        RegisterPhysicsComponents(registry);
        ASSERT_TRUE(library.LoadText("previews.json", kTemplates).Ok());
    }

    // The result of Find is dereferenced unchecked, so name must be one that kTemplates defines.
    // Null comes back when the template has nothing to draw.
    GameObject* Build(std::string_view name, float size) {
        return BuildModelPreview(*library.Find(name), registry, world, holder, size);
    }

    ComponentRegistry registry;
    TemplateLibrary library{registry};
    World world;
    GameObject& holder = world.CreateObject("Holder");
};

TEST_F(ModelPreviewTest, KeepsOnlyTheLookOfTheActiveParts) {
    GameObject* preview = Build("Figure", 1.0f);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetParent(), &holder);
    GameObject* figure = preview->FindChild("Figure");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->GetComponent<Collider>(), nullptr) << "a preview must never be hit or trigger";
    EXPECT_EQ(figure->GetComponent<ParticleSystem>(), nullptr);
    ASSERT_NE(preview->FindChild("Figure/Body"), nullptr);
    EXPECT_EQ(preview->FindChild("Figure/Body")->GetComponent<MeshRenderer>()->GetColor(), Color(0, 0, 1, 1));
    EXPECT_NE(preview->FindChild("Figure/Gun/Barrel"), nullptr) << "placed templates are followed";
    EXPECT_EQ(preview->FindChild("Figure/Hidden"), nullptr);

    // The pose found its animator by the authored path inside the preview.
    preview->FindChild("Figure/Rig")->GetComponent<Animator>()->SetFloat("Speed", 1.0f);
    ProceduralPose* pose = preview->FindChild("Figure/Leg")->GetComponent<ProceduralPose>();
    ASSERT_NE(pose, nullptr);
    // A Bob rests at zero while its parameter is down, so an offset above half the amount of 1
    // shows that the pose reads the Speed set on this very animator.
    pose->Advance(0.125f);
    EXPECT_GT(pose->GetOffset().y, 0.5f);
}

// Body spans y 5..7 and x 4.5..5.5, the barrel z 5..6 (the hidden part would reach y 15.5):
// the tallest extent, 2, becomes the requested size, standing on the holder's origin.
TEST_F(ModelPreviewTest, FitsTheRequestedSizeStandingOnTheHolder) {
    GameObject* preview = Build("Figure", 1.5f);
    ASSERT_NE(preview, nullptr);
    const Transform& t = preview->GetTransform();
    EXPECT_FLOAT_EQ(t.GetLocalScale().x, 0.75f);
    EXPECT_NEAR(t.GetLocalPosition().x, -5.0f * 0.75f, 1e-4f);
    EXPECT_NEAR(t.GetLocalPosition().y, -5.0f * 0.75f, 1e-4f);
    // In z the body spans 4.5..5.5 and the barrel 5..6, together 4.5..6 with the centre at 5.25.
    // The preview moves by minus that centre times the scale of 1.5 / 2 = 0.75; in y it uses the
    // bottom, 5, instead of the centre.
    EXPECT_NEAR(t.GetLocalPosition().z, -5.25f * 0.75f, 1e-4f);
}

TEST_F(ModelPreviewTest, ATemplateWithoutMeshesGivesNoPreview) {
    EXPECT_EQ(Build("Nothing To See", 1.0f), nullptr);
    // Destroyed objects are deleted at the end of a frame, so one step is run before checking that
    // the attempt left nothing under the holder.
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(holder.GetChildren().empty());
}

TEST(Camera, WorldPointsFallOnTheScreenAsTheRendererDrawsThem) {
    World world;
    Camera::SetScreenAspect(0.75f);
    Camera& camera = world.CreateObject("Camera").AddComponent<Camera>();
    camera.SetFieldOfView(60.0f);
    camera.GetTransform().SetPosition({0, 10, 0});
    camera.GetTransform().SetLocalEulerAngles({90, 0, 0});  // looking straight down
    const float edge = 10.0f * std::tan(std::numbers::pi_v<float> / 6.0f);  // half the view at 10 units
    // In expected, x and y run from 0 to 1 from the left and bottom edges, and z is the distance
    // in front of the camera.
    struct Case {
        Vec3 world;
        Vec3 expected;
    } cases[] = {
        {{0, 0, 0}, {0.5f, 0.5f, 10.0f}},
        {{edge * 0.75f, 0, 0}, {1.0f, 0.5f, 10.0f}},  // the right edge of a screen 3/4 as wide as high
        {{0, 0, edge}, {0.5f, 1.0f, 10.0f}},          // ahead along the road is up on screen
        {{0, 0, -edge}, {0.5f, 0.0f, 10.0f}},
    };
    for (const Case& c : cases) {
        const Vec3 v = camera.WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.world.x << "," << c.world.z;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.world.x << "," << c.world.z;
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
    }
    // The camera is at y 10 looking down, so y 20 is 10 units behind it.
    EXPECT_LE(camera.WorldToViewportPoint({0, 20, 0}).z, 0.0f) << "behind the camera";
    Camera::SetScreenAspect(Camera::kDefaultScreenAspect);
}

}  // namespace
}  // namespace Lumora
