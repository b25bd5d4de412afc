#include "platform/render/RegisterRenderComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralPose.h"
#include "platform/render/TrailRenderer.h"

namespace Lumora {

void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshRenderer>("MeshRenderer");
    registry.Register<Animator>("Animator");
    registry.Register<ParticleSystem>("ParticleSystem");
    registry.Register<TrailRenderer>("TrailRenderer");
    registry.Register<Camera>("Camera");
    registry.RegisterEnum(kPoseMotionKindNames);
    registry.RegisterStruct<PoseMotion>("PoseMotion");
    registry.Register<ProceduralPose>("ProceduralPose");
}

}  // namespace Lumora
