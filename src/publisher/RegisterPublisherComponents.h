#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the publisher's components nameable in templates: ADSS (no authored fields).
void RegisterPublisherComponents(ComponentRegistry& registry);

}  // namespace Lumora
