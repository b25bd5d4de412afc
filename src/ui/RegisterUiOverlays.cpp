/*
 * Registers the shared overlay types with the given registry, then installs the overlay and
 * advertisement hooks.
 */
#include "ui/RegisterUiOverlays.h"

#include "platform/content/ComponentRegistry.h"
#include "ui/ColorGradient.h"
#include "ui/EventTrigger.h"
#include "ui/Overlay.h"
#include "ui/SwapOverlayPanel.h"
#include "ui/SystemMessage.h"

namespace Lumora {

void RegisterUiOverlays(ComponentRegistry& registry) {
    ColorGradient::Register(registry);
    registry.Register<SystemMessage>("SystemMessage");
    registry.Register<SwapOverlayPanel>("SwapOverlayPanel");
    registry.Register<EventTrigger>("EventTrigger");
    // Takes no registry: the hooks go to UIController and act on whichever engine is current.
    Overlay::InstallHooks();
    SystemMessage::InstallAdHooks();
}

}  // namespace Lumora
