/*
 * Moves the main camera by applying the active virtual camera to it in each late update. Awake
 * makes the controller the one that the static calls reach in the current engine and picks the
 * Gameplay camera as active. The static calls look that controller up each time, so they depend on
 * its Awake having run, and they cope with there being none.
 */
#include "core/camera/CameraController.h"

#include "core/camera/VirtualCameraCase.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"

#include <string>

namespace Lumora {

namespace {

// The controller the static operations reach, one per engine.
struct CameraInstance {
    Ref<CameraController> controller;
};

Ref<CameraController>& Instance() { return Engine::CurrentService<CameraInstance>().controller; }

// Clears the reference only if it still names this controller. When a newer controller has woken
// and taken the place, destroying the older one leaves the newer in use.
void Forget(const CameraController* controller) {
    CameraInstance* instance = Engine::FindCurrentService<CameraInstance>();
    if (instance && instance->controller.Get() == controller) instance->controller.Reset();
}

std::string TypeText(CameraType type) { return EnumName(type, kCameraTypeNames); }

}  // namespace

void CameraController::Describe(FieldBuilder<CameraController>& fields) {
    fields.Field("mainCamera", &CameraController::mainCamera_).Field("virtualCameras", &CameraController::virtualCameras_);
}

void CameraController::Awake() {
    Instance() = Ref<CameraController>(this);
    for (size_t i = 0; i < virtualCameras_.size(); ++i) {
        VirtualCameraCase* camera = virtualCameras_[i].Get();
        if (!camera) continue;
        // Compares each camera with those listed before it: for types A, B, A the third entry
        // matches the first and is reported. The same object listed twice is not an error, and the
        // break limits the log to one message per camera.
        for (size_t j = 0; j < i; ++j) {
            VirtualCameraCase* earlier = virtualCameras_[j].Get();
            if (earlier && earlier != camera && earlier->GetCameraType() == camera->GetCameraType()) {
                Log::Error("[Camera Controller]: A second camera of type " + TypeText(camera->GetCameraType()) +
                           " is listed; the first one is used.");
                break;
            }
        }
    }
    // Null when no Gameplay camera is listed; LateUpdate then leaves the main camera alone.
    activeCamera_ = Ref<VirtualCameraCase>(FindCase(CameraType::Gameplay));
    if (!mainCamera_) Log::Error("[Camera Controller]: No main camera is set; virtual cameras move nothing.");
}

void CameraController::LateUpdate() {
    VirtualCameraCase* active = activeCamera_.Get();
    Camera* camera = mainCamera_.Get();
    if (active && camera) active->Apply(*camera);
}

void CameraController::OnDestroy() { Forget(this); }

// Returns the first match in list order, which is what the duplicate message in Awake promises.
// Empty entries are skipped.
VirtualCameraCase* CameraController::FindCase(CameraType cameraType) const {
    for (const Ref<VirtualCameraCase>& camera : virtualCameras_) {
        if (VirtualCameraCase* c = camera.Get(); c && c->GetCameraType() == cameraType) return c;
    }
    return nullptr;
}

CameraController* CameraController::GetInstance() { return Instance().Get(); }

void CameraController::SetMainTarget(GameObject* target) {
    CameraController* controller = GetInstance();
    if (!controller) {
        Log::Error("[Camera Controller]: There is no camera controller to set the target of.");
        return;
    }
    // Every listed camera gets the target, not just the active one, and uses it both to follow and
    // to look at. A null target is passed on as it is.
    for (const Ref<VirtualCameraCase>& camera : controller->virtualCameras_) {
        if (VirtualCameraCase* c = camera.Get()) {
            c->SetFollowTarget(target);
            c->SetLookAtTarget(target);
        }
    }
}

VirtualCameraCase* CameraController::ActiveVirtualCamera() {
    CameraController* controller = GetInstance();
    return controller ? controller->activeCamera_.Get() : nullptr;
}

VirtualCameraCase* CameraController::GetCamera(CameraType cameraType) {
    CameraController* controller = GetInstance();
    // A missing controller and a missing type end in the same message and a null result, so
    // callers must check. ActiveVirtualCamera and MainCamera return null without logging.
    VirtualCameraCase* camera = controller ? controller->FindCase(cameraType) : nullptr;
    if (!camera) Log::Error("[Camera Controller]: There is no camera of type " + TypeText(cameraType) + ".");
    return camera;
}

Camera* CameraController::MainCamera() {
    CameraController* controller = GetInstance();
    return controller ? controller->mainCamera_.Get() : nullptr;
}

}  // namespace Lumora
