/*
 * Works out a canvas's scale and nesting, and keeps its registration with the UiSystem in step
 * with being enabled. The scale is computed on each call, so it follows changes to the screen or
 * the scaler.
 */
#include "platform/ui/Canvas.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiSystem.h"

namespace Lumora {

float Canvas::ComputeScaleFactor(const Screen& screen) const {
    const CanvasScaler* scaler = GetGameObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->IsEnabled()) return 1.0f;
    return scaler->ComputeScaleFactor(screen.size);
}

float Canvas::GetScaleFactor() const { return ComputeScaleFactor(UiLayout::ScreenOf(GetWorld())); }

bool Canvas::IsRootCanvas() const {
    // Starts at the parent, so this canvas does not count itself.
    for (const GameObject* o = GetGameObject().GetParent(); o; o = o->GetParent()) {
        if (o->GetComponent<Canvas>()) return false;
    }
    return true;
}

void Canvas::OnEnable() {
    // Without a UiSystem in the world, enabling registers nothing.
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->RegisterCanvas(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->UnregisterCanvas(*this);
}

}  // namespace Lumora
