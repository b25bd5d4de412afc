#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes FloatingTextController nameable in templates, with its "floatingTexts" array of
// FloatingTextDefinition structs ("FloatingText": name, template, poolSize). The floating-text
// kinds register themselves where they are defined.
void RegisterFloatingTextComponents(ComponentRegistry& registry);

}  // namespace Lumora
