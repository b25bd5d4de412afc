#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes MeshRenderer, Animator, ParticleSystem and TrailRenderer nameable in templates.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace Lumora
