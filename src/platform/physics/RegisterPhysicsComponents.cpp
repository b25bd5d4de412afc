/*
 * Binds the three collider types to names and to the members that can be set through them, the
 * shared Collider ones included.
 */
#include "platform/physics/RegisterPhysicsComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Collider.h"

namespace Lumora {

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    registry.Register<BoxCollider>("BoxCollider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("size", &BoxCollider::size);
    registry.Register<SphereCollider>("SphereCollider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("radius", &SphereCollider::radius);
    // No range is enforced on direction here: a value outside 0..2 reaches ComputeWorldVolume,
    // which uses an axis scale of 1 and leaves it to the volume check.
    registry.Register<CapsuleCollider>("CapsuleCollider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("center", &Collider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

}  // namespace Lumora
