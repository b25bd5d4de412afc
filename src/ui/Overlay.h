#pragma once

#include <functional>
#include <memory>

namespace Lumora {

class IOverlayPanel;
class UIController;

// The screen overlay for transitions, one per engine (the static calls act on the current
// engine's). The page controller binds it when it initialises (a direct child carrying an
// IOverlayPanel, else a plain fading one made under it, "[TEMP OVERLAY]", whose canvas overrides
// the sorting with kSortingOrder, so that while it is shown it covers every page and takes the
// pointer) and releases it when it goes. It starts hidden; the game itself never shows it.
class Overlay {
public:
    // The layer UI objects are on, as engines number it.
    static constexpr int kUiLayer = 5;
    // Above the pages of the controller it belongs to.
    static constexpr int kSortingOrder = 999;

    static void Init(UIController& uiController);
    // Turns the panel on and plays its show; with showLoadingAnimation its loading object too.
    static void Show(float duration, std::function<void()> onCompleted, bool showLoadingAnimation = false);
    // Plays the hide; at its end the panel goes off, then onCompleted.
    static void Hide(float duration, std::function<void()> onCompleted);
    static void Clear();

    // The bound panel, or null.
    static IOverlayPanel* Panel();
    // Lets the page controller call Init and Clear (RegisterUiOverlays does this).
    static void InstallHooks();
};

}  // namespace Lumora
