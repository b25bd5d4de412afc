#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the track elements nameable in content: gates, boosters, obstacles and enemies.
void RegisterTrackComponents(ComponentRegistry& registry);

}  // namespace Lumora
