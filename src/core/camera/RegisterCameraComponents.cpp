/*
 * Hands the registry the CameraType name table and the two camera components, each under the
 * string that templates use for it.
 */
#include "core/camera/RegisterCameraComponents.h"

#include "core/camera/CameraController.h"
#include "core/camera/VirtualCameraCase.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterCameraComponents(ComponentRegistry& registry) {
    registry.RegisterEnum(kCameraTypeNames);
    registry.Register<VirtualCameraCase>("VirtualCameraCase");
    registry.Register<CameraController>("CameraController");
}

}  // namespace Lumora
