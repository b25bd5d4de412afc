/*
 * Turns anchors, pivot and size into a rectangle inside a given parent; the canvas and screen
 * rectangles come from UiLayout, which calls back into LayoutIn for each RectTransform on the way
 * down.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/UiLayout.h"

namespace Lumora {

Rect RectTransform::LayoutIn(const Rect& parentRect, Vec2* pivotPoint) const {
    const Vec2 parentMin = parentRect.Min();
    const Vec2 parentSize{parentRect.width, parentRect.height};
    const Vec2 anchorLow = parentMin + Vec2::Scale(parentSize, anchorMin_);
    const Vec2 anchorHigh = parentMin + Vec2::Scale(parentSize, anchorMax_);
    // With anchors 0 and 1 in a parent 1000 wide at x 0, sizeDelta -20 and pivot 0.5, the width is
    // 980, the pivot falls at 500 and min at 10.
    const Vec2 size = (anchorHigh - anchorLow) + sizeDelta_;
    // anchoredPosition is measured from the point of the anchor span that matches the pivot.
    const Vec2 pivotAt = anchorLow + Vec2::Scale(anchorHigh - anchorLow, pivot_) + anchoredPosition_;
    if (pivotPoint) *pivotPoint = pivotAt;
    const Vec2 min = pivotAt - Vec2::Scale(size, pivot_);
    return {min.x, min.y, size.x, size.y};
}

Rect RectTransform::GetRect() const { return UiLayout::FrameOf(GetGameObject()).CanvasRect(); }

Rect RectTransform::GetScreenRect() const { return UiLayout::FrameOf(GetGameObject()).ScreenRect(); }

}  // namespace Lumora
