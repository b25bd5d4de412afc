#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the shared value types nameable as fields of authored records: FloatToggle (enabled,
// value), DuoInt and DuoFloat (firstValue, secondValue). Call it once per registry, before the
// records that use them are read.
void RegisterCoreTypes(ComponentRegistry& registry);

}  // namespace Lumora
