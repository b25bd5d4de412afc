#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes MeshRenderer, Animator, ParticleSystem, TrailRenderer and Camera nameable in templates.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace Lumora
