#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes PoolSceneHolder nameable in templates, with its "pools" array of PoolDefinition
// structs (registered as "Pool").
void RegisterPoolComponents(ComponentRegistry& registry);

}  // namespace Lumora
