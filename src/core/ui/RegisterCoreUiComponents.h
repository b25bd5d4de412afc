#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the page controller nameable in templates (it has no authored fields).
void RegisterCoreUiComponents(ComponentRegistry& registry);

}  // namespace Lumora
