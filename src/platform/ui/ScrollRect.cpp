#include "platform/ui/ScrollRect.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>

namespace Lumora {

namespace {

// Below this (canvas units) the content counts as already in range; keeps rounding from
// nudging it every frame.
constexpr float kEpsilon = 1e-3f;

}  // namespace

RectTransform* ScrollRect::GetViewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return GetGameObject().GetComponent<RectTransform>();
}

void ScrollRect::OnBeginDrag(const PointerEvent& /*event*/) { dragging_ = true; }

void ScrollRect::OnDrag(const PointerEvent& event) {
    const float scaleFactor = UiLayout::FrameOf(GetGameObject()).scaleFactor;
    MoveContent(event.delta.y / scaleFactor);
}

void ScrollRect::OnEndDrag(const PointerEvent& /*event*/) { dragging_ = false; }

void ScrollRect::LateUpdate() { Clamp(); }

void ScrollRect::MoveContent(float canvasUnits) {
    RectTransform* content = content_.Get();
    if (!content) return;
    ShiftContent(*content, canvasUnits);
    Clamp();
}

void ScrollRect::ShiftContent(RectTransform& content, float canvasUnits) {
    // anchoredPosition is in the parent's space, which may itself be scaled.
    const GameObject* parent = content.GetGameObject().GetParent();
    const float unitsPerLocal = parent ? UiLayout::FrameOf(*parent).scale.y : 1.0f;
    if (unitsPerLocal == 0.0f) return;  // a parent scaled to nothing cannot be scrolled
    Vec2 position = content.GetAnchoredPosition();
    position.y += canvasUnits / unitsPerLocal;
    content.SetAnchoredPosition(position);
}

void ScrollRect::Clamp() {
    RectTransform* content = content_.Get();
    RectTransform* viewport = GetViewport();
    if (!content || !viewport) return;
    const Rect c = content->GetRect();
    const Rect v = viewport->GetRect();
    float offset = 0.0f;
    if (c.height <= v.height) {
        offset = v.Max().y - c.Max().y;  // nothing to scroll: pinned to the top
    } else if (c.Max().y < v.Max().y) {
        offset = v.Max().y - c.Max().y;  // pulled down past the top
    } else if (c.y > v.y) {
        offset = v.y - c.y;  // pushed up past the bottom
    }
    if (offset > kEpsilon || offset < -kEpsilon) ShiftContent(*content, offset);
}

float ScrollRect::GetVerticalNormalizedPosition() const {
    const RectTransform* content = content_.Get();
    const RectTransform* viewport = GetViewport();
    if (!content || !viewport) return 1.0f;
    const Rect c = content->GetRect();
    const Rect v = viewport->GetRect();
    const float hidden = c.height - v.height;
    if (hidden <= kEpsilon) return 1.0f;
    return std::clamp((v.y - c.y) / hidden, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    RectTransform* content = content_.Get();
    const RectTransform* viewport = GetViewport();
    if (!content || !viewport) return;
    const Rect c = content->GetRect();
    const Rect v = viewport->GetRect();
    const float hidden = c.height - v.height;
    if (hidden <= kEpsilon) return;
    const float wantedBottom = v.y - std::clamp(position, 0.0f, 1.0f) * hidden;
    MoveContent(wantedBottom - c.y);
}

}  // namespace Lumora
