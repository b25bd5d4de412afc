/*
 * Ties the render component classes, the pose motion struct and its enum to the names authored
 * data uses for them, and reads authored mesh names, accepting just those listed in
 * AuthoredMeshName::kNames.
 */
#include "platform/render/RegisterRenderComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ProceduralPose.h"
#include "platform/render/TrailRenderer.h"

namespace Lumora {

// On failure out keeps its old value, since it is written only after a match.
bool ReadAuthored(ValueReader& reader, AuthoredMeshName& out) {
    std::string name;
    if (!reader.ReadString(name)) return false;
    for (std::string_view known : AuthoredMeshName::kNames) {
        if (name == known) {
            out.name = std::move(name);
            return true;
        }
    }
    // The separator is empty before the first name, so names a and b are reported as "a mesh name
    // (a, b)".
    std::string names;
    for (std::string_view known : AuthoredMeshName::kNames) names += (names.empty() ? "" : ", ") + std::string(known);
    return reader.Mismatch("a mesh name (" + names + ")");
}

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
