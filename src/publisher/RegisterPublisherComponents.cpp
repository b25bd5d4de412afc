#include "publisher/RegisterPublisherComponents.h"

#include "platform/content/ComponentRegistry.h"
#include "publisher/ADSS.h"

namespace Lumora {

void RegisterPublisherComponents(ComponentRegistry& registry) {
    registry.Register<ADSS>("ADSS");
    IHostAdBridge::InstallLocator([](World& world) -> IHostAdBridge& { return ADSS::Ins(world); });
}

}  // namespace Lumora
