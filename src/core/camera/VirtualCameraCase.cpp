/*
 * Turns a case's authored settings into a pose and field of view for the real camera. Describe
 * binds the private fields to their authored names; Apply reads them and the targets' current
 * positions afresh on each call.
 */
#include "core/camera/VirtualCameraCase.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/render/Camera.h"

namespace Lumora {

void VirtualCameraCase::Describe(FieldBuilder<VirtualCameraCase>& fields) {
    fields.Field("cameraType", &VirtualCameraCase::cameraType_)
        .Field("followOffset", &VirtualCameraCase::followOffset_)
        .Field("trackedObjectOffset", &VirtualCameraCase::trackedObjectOffset_)
        .Field("fieldOfView", &VirtualCameraCase::fieldOfView_)
        .Field("followTarget", &VirtualCameraCase::followTarget_)
        .Field("lookAtTarget", &VirtualCameraCase::lookAtTarget_);
}

void VirtualCameraCase::Apply(Camera& camera) const {
    Transform& transform = camera.GetTransform();
    // With the default followOffset (0, 0, -10), a target at (2, 1, 0) puts the camera at (2, 1,
    // -10).
    if (GameObject* follow = followTarget_.Get()) transform.SetPosition(follow->GetTransform().GetPosition() + followOffset_);
    // Comes after the move, since the direction to look in depends on where the camera now stands.
    if (GameObject* lookAt = lookAtTarget_.Get()) {
        transform.LookAt(lookAt->GetTransform().GetPosition() + trackedObjectOffset_);
    }
    camera.SetFieldOfView(fieldOfView_);
}

}  // namespace Lumora
