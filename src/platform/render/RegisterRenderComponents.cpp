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
    registry.RegisterEnum<PoseMotionKind>({
        {"Bob", PoseMotionKind::Bob},
        {"Sway", PoseMotionKind::Sway},
        {"Hold", PoseMotionKind::Hold},
        {"Kick", PoseMotionKind::Kick},
        {"Topple", PoseMotionKind::Topple},
        {"Shake", PoseMotionKind::Shake},
        {"Spin", PoseMotionKind::Spin},
        {"Shrink", PoseMotionKind::Shrink},
    });
    registry.RegisterStruct<PoseMotion>("PoseMotion");
    registry.Register<ProceduralPose>("ProceduralPose");
}

}  // namespace Lumora
