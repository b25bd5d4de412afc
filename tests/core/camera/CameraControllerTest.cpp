/*
 * Builds a camera rig from template text and checks where the static CameraController service puts
 * the main camera as the world steps. A test sets a target and offsets, steps the world, then
 * reads the camera's transform. The service finds its controller through the rig in the world, so
 * destroying the rig is how a test gets the state without one.
 */
#include "core/camera/CameraController.h"

#include "../TestEngine.h"
#include "core/camera/RegisterCameraComponents.h"
#include "core/camera/VirtualCameraCase.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RegisterRenderComponents.h"
#include "platform/scene/World.h"

#include <gtest/gtest.h>

namespace Lumora {
namespace {

// The rig stands away from the origin so that a camera placed in local space would show.
constexpr const char* kRig = R"({
  "name": "Camera Rig", "position": [100, 0, 0],
  "components": [ { "type": "CameraController", "mainCamera": "Main:Camera",
                    "virtualCameras": [ "Gameplay:VirtualCameraCase" ] } ],
  "children": [
    { "name": "Main", "components": [ { "type": "Camera", "fieldOfView": 50, "nearClip": 0.5, "farClip": 300 } ] },
    { "name": "Gameplay", "components": [ { "type": "VirtualCameraCase", "cameraType": "Gameplay",
                                            "followOffset": [0, 5, -8], "fieldOfView": 70 } ] } ]
})";

void ExpectNear(const Vec3& actual, const Vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class CameraControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Component types are registered first, because the rig text names them and the library
        // looks them up in this registry.
        RegisterRenderComponents(registry);
        RegisterCameraComponents(registry);
        ASSERT_TRUE(library.LoadText("rig.json", kRig).Ok());
        rig = library.Instantiate("Camera Rig", world);
        // Stops here on failure, since the next line follows the pointer.
        ASSERT_NE(rig, nullptr);
        camera = rig->FindChild("Main")->GetComponent<Camera>();
    }
    Testing::TestEngine engine;  // the services the static calls reach; it outlives the world
    ComponentRegistry registry;
    TemplateLibrary library{registry};
    // Declared after the registry and library, so it is destroyed before them.
    World world;
    // The world owns the rig and its camera; neither pointer may be used once the rig is
    // destroyed.
    GameObject* rig = nullptr;
    Camera* camera = nullptr;
};

TEST_F(CameraControllerTest, PlacesTheCameraFromTheOffsetsEachFrame) {
    EXPECT_FLOAT_EQ(camera->GetNearClip(), 0.5f);
    EXPECT_FLOAT_EQ(camera->GetFarClip(), 300.0f);
    GameObject& squad = world.CreateObject("Squad");
    squad.GetTransform().SetPosition({2, 0, 10});
    CameraController::SetMainTarget(&squad);

    VirtualCameraCase* active = CameraController::ActiveVirtualCamera();
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active, CameraController::GetCamera(CameraType::Gameplay));
    EXPECT_EQ(CameraController::MainCamera(), camera);
    // These values differ from the rig text, so the checks below show that changes made at run
    // time are picked up.
    active->SetFollowOffset({0, 8, -6});
    active->SetTrackedObjectOffset({0, 1, 4});
    active->SetFov(45);
    world.Step(1.0f / 60.0f);

    // The target at (2, 0, 10) plus the follow offset (0, 8, -6) gives (2, 8, 4). The camera looks
    // at the target plus the tracked offset, (2, 1, 14), and the difference is (0, -7, 10).
    ExpectNear(camera->GetTransform().GetPosition(), {2, 8, 4});
    ExpectNear(camera->GetTransform().Forward(), Vec3{0, -7, 10}.Normalized());
    EXPECT_FLOAT_EQ(camera->GetFieldOfView(), 45.0f);

    // The camera keeps up with its target, placed after the frame's movement.
    squad.GetTransform().SetPosition({-1, 0, 30});
    world.Step(1.0f / 60.0f);
    // Again target plus offset: (-1, 0, 30) + (0, 8, -6) = (-1, 8, 24).
    ExpectNear(camera->GetTransform().GetPosition(), {-1, 8, 24});

    // A target that goes away leaves the camera where it was.
    world.Destroy(squad);
    // Two steps, so that a whole frame runs with the target already gone.
    world.Step(1.0f / 60.0f);
    world.Step(1.0f / 60.0f);
    ExpectNear(camera->GetTransform().GetPosition(), {-1, 8, 24});
}

TEST_F(CameraControllerTest, WithoutAControllerTheServiceReportsAndDoesNothing) {
    world.Destroy(*rig);
    // A step of no length is enough for the removal to take effect.
    world.Step(0.0f);
    EXPECT_EQ(CameraController::GetInstance(), nullptr);
    LogCapture capture;
    EXPECT_EQ(CameraController::ActiveVirtualCamera(), nullptr);
    EXPECT_EQ(CameraController::GetCamera(CameraType::Gameplay), nullptr);
    // What gets reported here is the missing controller, not the null target.
    CameraController::SetMainTarget(nullptr);
    EXPECT_TRUE(capture.Contains("[Camera Controller]: There is no camera of type Gameplay."));
    EXPECT_TRUE(capture.Contains("[Camera Controller]: There is no camera controller to set the target of."));
}

}  // namespace
}  // namespace Lumora
