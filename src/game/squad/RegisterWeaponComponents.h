#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the weapons nameable in content: guns, bullets and target detection.
void RegisterWeaponComponents(ComponentRegistry& registry);

}  // namespace Lumora
