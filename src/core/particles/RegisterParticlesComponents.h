#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes ParticlesController nameable in templates, with its "particles" array of
// ParticleDefinition structs ("Particle": name, template, poolSize).
void RegisterParticlesComponents(ComponentRegistry& registry);

}  // namespace Lumora
