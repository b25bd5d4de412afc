#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

namespace Lumora {

class Canvas;
class GameObject;
class World;
struct Screen;

// Where one element of a UI tree sits. `local` is its layout rectangle in its parent's unscaled
// layout space; `scale` and `offset` map that space, with the element's own scale about its
// pivot applied, to canvas units (canvas = scale * p + offset, per axis). Its children lay out
// inside `local` and map through the same scale and offset.
struct UiFrame {
    Rect local;
    Vec2 scale{1.0f, 1.0f};
    Vec2 offset{0.0f, 0.0f};
    float scaleFactor = 1.0f;  // screen pixels per canvas unit (the root canvas's)

    Vec2 ToCanvas(Vec2 p) const { return {scale.x * p.x + offset.x, scale.y * p.y + offset.y}; }
    Rect ToCanvas(const Rect& r) const;
    Rect CanvasRect() const { return ToCanvas(local); }
    Rect ScreenRect() const;
};

// Internal to the UI module: layout walks shared by RectTransform, the event system and the
// scroll view.
namespace UiLayout {

// The screen of the world's UiSystem, or the headless default when it has none.
const Screen& ScreenOf(const World& world);
// The root canvas's frame: the whole screen, in canvas units.
UiFrame RootFrame(const Canvas& canvas, const Screen& screen);
UiFrame ChildFrame(const UiFrame& parent, const GameObject& child);
// The topmost Canvas at or above the object (enabled or not), or nullptr.
Canvas* FindRootCanvas(const GameObject& object);
// The object's frame, computed from its root canvas down. Outside any canvas the topmost object
// lays out inside an empty rectangle at the origin.
UiFrame FrameOf(const GameObject& object);
// Where a sorting root (Canvas::IsSortingRoot) is drawn from: the whole screen for a root
// canvas, its place in its parents for a nested one that overrides the sorting.
UiFrame SortingRootFrame(const Canvas& canvas, const Screen& screen);
// A child drawn and hit-tested apart from its parent's tree: it carries an enabled canvas that
// overrides the sorting.
bool IsSortedApart(const GameObject& child);
// A Canvas component above the object (not on it) is disabled, which hides it.
bool IsUnderDisabledCanvas(const GameObject& object);

}  // namespace UiLayout
}  // namespace Lumora
