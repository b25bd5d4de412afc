#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace Lumora {

template <class T>
class FieldBuilder;
// A UI rectangle laid out inside its parent's rectangle. The anchors are fractions of the
// parent rectangle (min = max pins a point, apart stretches); sizeDelta is the size beyond the
// anchored span; anchoredPosition places the pivot relative to the anchor point. The object's
// Transform scale (x, y) scales the rectangle and its children about the pivot (this is what
// scale animations drive); Transform position and rotation are not used by the UI.
//
// Rectangles are computed on demand from the current values of every rectangle above, the
// canvas and the screen, so they are never stale. A root canvas's own rectangle is the screen.
// An object of a UI tree without a RectTransform fills its parent.
class RectTransform : public Component {
public:
    RectTransform() : Component(kNoTicks) {}  // data only: no per-step hooks
    // Its authored fields, for templates (see RegisterUiComponents).
    static void Describe(FieldBuilder<RectTransform>& fields);

    Vec2 GetAnchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v) { anchorMin_ = v; }
    Vec2 GetAnchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v) { anchorMax_ = v; }
    Vec2 GetPivot() const { return pivot_; }
    void SetPivot(Vec2 v) { pivot_ = v; }
    Vec2 GetSizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v) { sizeDelta_ = v; }
    Vec2 GetAnchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 v) { anchoredPosition_ = v; }

    // This rectangle in canvas units (the root canvas's space: origin bottom-left, 1 unit =
    // 1 reference pixel), scales included.
    Rect GetRect() const;
    // The same in screen pixels.
    Rect GetScreenRect() const;

    // Own layout rectangle inside a parent rectangle, both in the parent's unscaled space, and
    // where the pivot falls.
    Rect LayoutIn(const Rect& parentRect, Vec2* pivotPoint = nullptr) const;

private:
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 anchoredPosition_{0.0f, 0.0f};
};

}  // namespace Lumora
