#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes BoxCollider, SphereCollider and CapsuleCollider nameable in templates.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace Lumora
