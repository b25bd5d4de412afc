#pragma once

#include "platform/scene/Component.h"

namespace Lumora {

template <class T>
class FieldBuilder;
struct Screen;

// Root of a UI tree, drawn as a screen overlay. A root canvas (one with no Canvas above it)
// covers the whole screen: its own RectTransform is ignored. Root canvases are drawn and
// hit-tested by ascending sortingOrder (equal orders: the one enabled first is below). A canvas
// inside another is drawn in hierarchy order with its parent's tree, unless it overrides the
// sorting: it then lays out in its parent as usual but is drawn and hit-tested by its own
// sortingOrder among the root canvases (an overlay above every page). Disabling any Canvas
// component hides its whole subtree from drawing and from the pointer.
class Canvas : public Component {
public:
    Canvas() : Component(kNoTicks) {}  // data only: no per-step hooks
    // Its authored fields, for templates (see RegisterUiComponents).
    static void Describe(FieldBuilder<Canvas>& fields);

    int GetSortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool GetOverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }

    // Screen pixels per canvas unit: from a CanvasScaler on this object, else 1.
    float GetScaleFactor() const;
    float ComputeScaleFactor(const Screen& screen) const;

    // True when no Canvas stands above this one.
    bool IsRootCanvas() const;
    // Drawn and hit-tested by its own sortingOrder: a root canvas, or a nested one that
    // overrides the sorting.
    bool IsSortingRoot() const { return overrideSorting_ || IsRootCanvas(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace Lumora
