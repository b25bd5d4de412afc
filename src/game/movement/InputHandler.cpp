#include "game/movement/InputHandler.h"

#include "platform/content/ComponentRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiSystem.h"

namespace Lumora {

void InputHandler::Describe(FieldBuilder<InputHandler>& fields) {
    fields.Field("dragSensitivity", &InputHandler::dragSensitivity_);
}

void InputHandler::OnPointerDown(const PointerEvent& event) {
    isPointerDown_ = true;
    pointerPosition_ = event.position;
}

void InputHandler::OnPointerUp(const PointerEvent& /*event*/) { isPointerDown_ = false; }

void InputHandler::OnDrag(const PointerEvent& event) {
    // Events come from the world's UI system, which knows the screen; the default stands in when
    // a drag is handed over without one.
    const UiSystem* ui = GetWorld().GetSystem<UiSystem>();
    const Vec2 screen = ui ? ui->GetScreen().size : Screen{}.size;
    dragDirection_.x = event.delta.x / screen.x * dragSensitivity_;
    dragDirection_.y = event.delta.y / screen.y * dragSensitivity_;
    if (OnPointerDragged.HasListeners()) OnPointerDragged.Invoke(dragDirection_);
}

}  // namespace Lumora
