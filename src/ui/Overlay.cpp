/*
 * Forwards static show and hide calls to the one panel bound for the current engine. Init chooses
 * that panel, preferring an authored one among the controller's direct children and otherwise
 * building a fallback, and leaves it switched off. Show and Hide look the panel up through Panel
 * on each call, and Clear lets it go. With nothing bound, both log an error and still run the
 * callback, so a transition waiting on it carries on.
 */
#include "ui/Overlay.h"

#include "core/ui/UIController.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/DummyOverlayPanel.h"
#include "ui/IOverlayPanel.h"

namespace Lumora {
namespace {

// One engine's bound panel: either a panel component authored under the page controller, or
// the fallback the overlay owns.
struct OverlayState {
    // The scene owns an authored panel, so only a handle is kept; the fallback is not a component
    // and is owned here.
    Ref<IOverlayPanel> authoredPanel;
    std::unique_ptr<DummyOverlayPanel> fallbackPanel;
};

OverlayState& State() { return Engine::CurrentService<OverlayState>(); }

}  // namespace

IOverlayPanel* Overlay::Panel() {
    OverlayState& state = State();
    // An authored panel wins; the fallback is returned only when that handle is empty.
    if (IOverlayPanel* panel = state.authoredPanel.Get()) return panel;
    return state.fallbackPanel.get();
}

void Overlay::Init(UIController& uiController) {
    // Releases any earlier binding first, so a second Init does not leave the old panel's image or
    // fade behind.
    Clear();
    OverlayState& state = State();
    GameObject& controller = uiController.GetGameObject();
    for (GameObject* child : controller.GetChildren()) {
        // Children already marked destroyed can still be in the list and must not be bound.
        if (child->IsDestroyed()) continue;
        if (IOverlayPanel* panel = child->GetComponent<IOverlayPanel>()) {
            state.authoredPanel = panel;
            // The first match in child order is used.
            break;
        }
    }
    if (!state.authoredPanel) {
        GameObject& object = controller.GetWorld().CreateObject("[TEMP OVERLAY]", &controller);
        object.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
        object.GetTransform().SetLocalRotation({});
        object.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        object.SetLayer(kUiLayer);
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({1.0f, 1.0f});
        rect.SetSizeDelta({0.0f, 0.0f});
        // Its own sorting, so that it stands above every page, and takes the pointer there,
        // whatever is added under the page controller later.
        auto& canvas = object.AddComponent<Canvas>();
        canvas.SetOverrideSorting(true);
        canvas.SetSortingOrder(kSortingOrder);
        state.fallbackPanel = std::make_unique<DummyOverlayPanel>(canvas);
    }
    IOverlayPanel* panel = Panel();
    panel->Init();
    panel->SetState(false);
    panel->SetLoadingState(false);
}

void Overlay::Show(float duration, std::function<void()> onCompleted, bool showLoadingAnimation) {
    IOverlayPanel* panel = Panel();
    if (!panel) {
        Log::Error("[Overlay]: Show was called, but no overlay panel is bound");
        if (onCompleted) onCompleted();
        return;
    }
    // The panel is switched on before its animation starts, or the fade would play on a disabled
    // canvas.
    panel->SetState(true);
    panel->Show(duration, std::move(onCompleted));
    if (showLoadingAnimation) panel->SetLoadingState(true);
}

void Overlay::Hide(float duration, std::function<void()> onCompleted) {
    IOverlayPanel* panel = Panel();
    if (!panel) {
        Log::Error("[Overlay]: Hide was called, but no overlay panel is bound");
        if (onCompleted) onCompleted();
        return;
    }
    panel->Hide(duration, [onCompleted = std::move(onCompleted)] {
        // The panel may have been released meanwhile; ask again.
        if (IOverlayPanel* current = Panel()) {
            current->SetState(false);
            current->SetLoadingState(false);
        }
        // Runs after the panel is off, so a callback that calls Show again is not undone by the
        // lines above.
        if (onCompleted) onCompleted();
    });
}

void Overlay::Clear() {
    // The panel cleans up while it is still reachable; after the resets below, Panel returns null.
    if (IOverlayPanel* panel = Panel()) panel->Clear();
    OverlayState& state = State();
    state.authoredPanel.Reset();
    state.fallbackPanel.reset();
}

void Overlay::InstallHooks() {
    UIController::InstallOverlayHooks([](UIController& controller) { Init(controller); }, [] { Clear(); });
}

}  // namespace Lumora
