#pragma once

#include "core/camera/CameraType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Lumora {

class Camera;
class GameObject;
class VirtualCameraCase;
template <class T>
class FieldBuilder;

// The camera service: the real camera ("mainCamera") and the virtual cameras
// ("virtualCameras"), one per CameraType. The controller that woke last in the current engine is
// the one the static operations reach; each LateUpdate it places the real camera as the active case wants, after
// everything has moved. The active case is the Gameplay one.
class CameraController : public Component {
public:
    static void Describe(FieldBuilder<CameraController>& fields);

    // Makes every virtual camera follow and look at `target` (none: they stop following).
    static void SetMainTarget(GameObject* target);
    // The case in use; null when there is no controller or it has no cameras.
    static VirtualCameraCase* ActiveVirtualCamera();
    // The case of `type`; null, with an error, when there is none.
    static VirtualCameraCase* GetCamera(CameraType cameraType);
    static Camera* MainCamera();
    static CameraController* GetInstance();

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    VirtualCameraCase* FindCase(CameraType cameraType) const;

    Ref<Camera> mainCamera_;
    std::vector<Ref<VirtualCameraCase>> virtualCameras_;
    Ref<VirtualCameraCase> activeCamera_;
};

}  // namespace Lumora
