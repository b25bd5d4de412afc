#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes CameraController (mainCamera, virtualCameras) and VirtualCameraCase (cameraType,
// followOffset, trackedObjectOffset, fieldOfView, followTarget, lookAtTarget) nameable in
// templates, with CameraType by name. The Camera itself is an engine component
// (RegisterRenderComponents).
void RegisterCameraComponents(ComponentRegistry& registry);

}  // namespace Lumora
