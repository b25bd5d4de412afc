/*
 * Enters the particle definition as a struct and the controller as a component in the registry it
 * is given.
 */
#include "core/particles/RegisterParticlesComponents.h"

#include "core/particles/ParticlesController.h"
#include "platform/content/ComponentRegistry.h"

namespace Lumora {

void RegisterParticlesComponents(ComponentRegistry& registry) {
    registry.RegisterStruct<ParticleDefinition>("Particle");
    registry.Register<ParticlesController>("ParticlesController");
}

}  // namespace Lumora
