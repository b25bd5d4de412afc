#pragma once

namespace Lumora {

class ComponentRegistry;

// Makes the shared UI pieces nameable in layouts: SystemMessage (messagePanelRectTransform,
// messageText, loadingPanelObject, loadingStatusText, loadingIconRectTransform), SwapOverlayPanel
// (image, gradient, loadingObject), EventTrigger, and the ColorGradient record. Also lets the page
// controller bind and release the screen overlay (Overlay), for the whole process.
void RegisterUiOverlays(ComponentRegistry& registry);

}  // namespace Lumora
