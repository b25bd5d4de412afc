#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/PointerEvent.h"

namespace Lumora {

template <class T>
class FieldBuilder;
class RectTransform;

// A vertical scroll view: dragging anywhere on it moves the content rectangle up and down,
// kept so that the content always covers the viewport (content shorter than the viewport stays
// pinned to its top). No inertia and no elastic overshoot. The viewport defaults to this
// object's own rectangle; give it a RectMask so that rows outside it cannot be pressed.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Its authored fields, for templates (see RegisterUiComponents).
    static void Describe(FieldBuilder<ScrollRect>& fields);

    RectTransform* GetContent() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* GetViewport() const;
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

    // 0 = scrolled to the bottom, 1 = at the top (also 1 when there is nothing to scroll).
    float GetVerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float position);
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    // Re-clamps every frame, so content that grew, shrank or was moved by code stays in range.
    void LateUpdate() override;

private:
    // Moves the content by `canvasUnits` along y (canvas space), then clamps it.
    void MoveContent(float canvasUnits);
    void ShiftContent(RectTransform& content, float canvasUnits);
    void Clamp();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool dragging_ = false;
};

}  // namespace Lumora
