#include "publisher/DesktopAdOverlay.h"

#include "platform/engine/Engine.h"
#include "platform/host/DesktopHostBridge.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "publisher/MyHelper.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Lumora {
namespace {

// Anchors at one point make size the object's own extent; anchors from 0 to 1 with a zero size
// make it fill its parent, as the backdrop does.
RectTransform& Place(GameObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 size, Vec2 position) {
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin(anchorMin);
    rect.SetAnchorMax(anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
}

Text& AddLabel(World& world, GameObject& parent, const char* name, float fontSize, Vec2 position) {
    GameObject& object = world.CreateObject(name, &parent);
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {1000.0f, 160.0f}, position);
    auto& text = object.AddComponent<Text>();
    text.SetFontSize(fontSize);
    // The label ignores the pointer, leaving the backdrop to catch it.
    text.SetRaycastTarget(false);
    return text;
}

// Gives text such as "Reward video · 12.3 s"; a show that is not a reward video is named by its
// method.
std::string DetailOf(const DesktopHostShow& show) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f s", static_cast<double>(show.Remaining()));
    const std::string what = show.rewardVideo ? "Reward video" : show.method;
    return what + " · " + seconds;
}

}  // namespace

DesktopAdOverlay& DesktopAdOverlay::Ensure(World& world) { return MyHelper::Create<DesktopAdOverlay>(world); }

void DesktopAdOverlay::Awake() {
    World& world = GetWorld();
    GameObject& root = GetGameObject();
    root.AddComponent<RectTransform>();
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetSortingOrder(kSortingOrder);
    root.AddComponent<CanvasScaler>();
    canvas_ = canvas;

    GameObject& backdrop = world.CreateObject("Backdrop", &root);
    Place(backdrop, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    backdrop.AddComponent<Image>().SetColor({0.05f, 0.05f, 0.08f, 0.92f});  // a raycast target: blocks the game

    title_ = AddLabel(world, root, "Title", 96.0f, {0.0f, 120.0f});
    title_->SetText("广告 · Advertisement");
    detail_ = AddLabel(world, root, "Detail", 56.0f, {0.0f, -60.0f});

    // Hidden until the host shows something.
    canvas.SetEnabled(false);

    if (DesktopHostBridge* host = Host()) {
        // The host keeps this handler, so it captures a Ref and not a bare pointer.
        host->SetFocusHandler([self = Ref<DesktopAdOverlay>(this)](bool hasFocus) {
            if (DesktopAdOverlay* overlay = self.Get()) overlay->OnHostFocus(hasFocus);
        });
    }
}

void DesktopAdOverlay::OnHostFocus(bool hasFocus) {
    Engine* engine = Engine::Of(GetWorld());
    Canvas* canvas = canvas_.Get();
    if (hasFocus && canvas) canvas->SetEnabled(false);
    if (engine) engine->SetFocus(hasFocus);
    if (!hasFocus && canvas) {
        // The detail line is written before the canvas comes on, so the overlay does not appear
        // with an empty line or the last show's countdown.
        if (const DesktopHostBridge* host = Host(); host && host->CurrentShow() && detail_) {
            detail_->SetText(DetailOf(*host->CurrentShow()));
        }
        canvas->SetEnabled(true);
    }
}

void DesktopAdOverlay::OnDestroy() {
    // An empty handler replaces the one set in Awake, so the host stops calling into this overlay.
    if (DesktopHostBridge* host = Host()) host->SetFocusHandler({});
}

DesktopHostBridge* DesktopAdOverlay::Host() const {
    Engine* engine = Engine::Of(GetWorld());
    return engine ? dynamic_cast<DesktopHostBridge*>(&engine->GetHost()) : nullptr;
}

bool DesktopAdOverlay::IsShowing() const {
    const Canvas* canvas = canvas_.Get();
    return canvas && canvas->IsEnabled();
}

void DesktopAdOverlay::Update() {
    Canvas* canvas = canvas_.Get();
    if (!canvas) return;
    const DesktopHostBridge* host = Host();
    // Up only once the game has lost its focus to the show, down once the show has ended.
    const bool showing = host && host->IsOnScreen();
    // Relies on the host having a current show whenever IsOnScreen is true.
    if (showing && detail_) detail_->SetText(DetailOf(*host->CurrentShow()));
    // Only the canvas is switched, never the object, so this Update keeps running while the
    // overlay is hidden and can bring it up again.
    if (canvas->IsEnabled() != showing) canvas->SetEnabled(showing);
}

}  // namespace Lumora
