#pragma once

#include "core/types/SimpleCallback.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvent.h"

namespace Lumora {

template <class T>
class FieldBuilder;

// The drag surface of the in-game page. It takes the UI event system's press, drag and release
// on its object (which needs a raycast-target graphic over the area to drag on) and publishes
// each drag at once as a fraction of the screen times dragSensitivity: x over the screen's
// width, y over its height, so that the same share of the screen gives the same value on any
// device. Nothing is accumulated, filtered or clamped; pointers are not told apart.
class InputHandler : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    // Authored field: dragSensitivity (world units of side movement per screen width; 1 if unset).
    static void Describe(FieldBuilder<InputHandler>& fields);

    // Event-driven only: it takes no part in the per-step passes.
    InputHandler() : Component(kNoTicks) {}

    bool IsPointerDown() const { return isPointerDown_; }
    // The last published drag; it keeps its value after the release.
    Vec2 DragDirection() const { return dragDirection_; }
    // Screen pixels of the last press.
    Vec2 GetPointerPosition() const { return pointerPosition_; }
    float GetDragSensitivity() const { return dragSensitivity_; }
    void SetDragSensitivity(float sensitivity) { dragSensitivity_ = sensitivity; }

    // Raised with DragDirection on every drag event, in subscription order.
    SimpleVector2Callback OnPointerDragged;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

private:
    float dragSensitivity_ = 1.0f;
    Vec2 pointerPosition_;
    bool isPointerDown_ = false;
    Vec2 dragDirection_;
};

}  // namespace Lumora
