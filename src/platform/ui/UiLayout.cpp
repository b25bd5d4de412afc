/*
 * Works out where a UI object lies by composing frames from its root canvas down to it. A frame
 * holds a rectangle in local units, plus the scale and offset that map it to canvas units and the
 * factor from there to screen pixels. FrameOf finds the outermost canvas, builds its frame from
 * the screen, then applies ChildFrame once per level. Nothing is cached, so each call walks the
 * whole parent chain.
 */
#include "platform/ui/UiLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>

namespace Lumora {

Rect UiFrame::ToCanvas(const Rect& r) const {
    Vec2 a = ToCanvas(r.Min());
    Vec2 b = ToCanvas(r.Max());
    // A negative scale mirrors the rectangle; keep min below max.
    float minX = std::min(a.x, b.x);
    // With a scale of -1 and no offset, 0 to 10 maps to 0 and -10, giving min -10 and size 10.
    float minY = std::min(a.y, b.y);
    return {minX, minY, std::max(a.x, b.x) - minX, std::max(a.y, b.y) - minY};
}

Rect UiFrame::ScreenRect() const {
    Rect r = CanvasRect();
    // Scaling alone is enough, since canvas and screen share the bottom-left origin.
    return {r.x * scaleFactor, r.y * scaleFactor, r.width * scaleFactor, r.height * scaleFactor};
}

namespace UiLayout {

const Screen& ScreenOf(const World& world) {
    static const Screen kHeadless;
    const UiSystem* ui = world.GetSystem<UiSystem>();
    return ui ? ui->GetScreen() : kHeadless;
}

UiFrame RootFrame(const Canvas& canvas, const Screen& screen) {
    UiFrame frame;
    frame.scaleFactor = canvas.ComputeScaleFactor(screen);
    // A 1080 x 1920 screen at scaleFactor 2 gives a canvas of 540 x 960 units.
    frame.local = {0.0f, 0.0f, screen.size.x / frame.scaleFactor, screen.size.y / frame.scaleFactor};
    return frame;
}

UiFrame ChildFrame(const UiFrame& parent, const GameObject& child) {
    UiFrame frame;
    frame.scaleFactor = parent.scaleFactor;
    Vec2 pivot;
    if (const RectTransform* rect = child.GetComponent<RectTransform>()) {
        frame.local = rect->LayoutIn(parent.local, &pivot);
    } else {
        frame.local = parent.local;
        // Without a RectTransform there is no pivot, so the object scales about the parent's
        // centre.
        pivot = parent.local.Center();
    }
    const Vec3 s3 = child.GetTransform().GetLocalScale();
    const Vec2 s{s3.x, s3.y};
    // canvas = parent(pivot + s * (p - pivot)) = parent.scale * s * p + parent.scale * (1 - s) * pivot + parent.offset
    frame.scale = Vec2::Scale(parent.scale, s);
    // Keeps the pivot in place: with an unscaled parent, s 0.5 and pivot 100, the offset is 50, so
    // 100 stays at 100 and 200 moves to 150.
    frame.offset = Vec2::Scale(parent.scale, Vec2::Scale(Vec2{1.0f - s.x, 1.0f - s.y}, pivot)) + parent.offset;
    return frame;
}

Canvas* FindRootCanvas(const GameObject& object) {
    Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->GetParent()) {
        // No early exit: a canvas higher up replaces a nested one, so the outermost wins.
        if (Canvas* c = o->GetComponent<Canvas>()) root = c;
    }
    return root;
}

namespace {

UiFrame FrameBelow(const GameObject& object, const GameObject* rootObject, const UiFrame& rootFrame) {
    // The root canvas's object ends the recursion with its own frame, so its RectTransform and
    // Transform scale are not applied.
    if (&object == rootObject) return rootFrame;
    const GameObject* parent = object.GetParent();
    if (!parent) return ChildFrame(rootFrame, object);  // outside any canvas
    return ChildFrame(FrameBelow(*parent, rootObject, rootFrame), object);
}

}  // namespace

UiFrame FrameOf(const GameObject& object) {
    const Canvas* root = FindRootCanvas(object);
    if (!root) return FrameBelow(object, nullptr, UiFrame{});
    const UiFrame rootFrame = RootFrame(*root, ScreenOf(object.GetWorld()));
    return FrameBelow(object, &root->GetGameObject(), rootFrame);
}

UiFrame SortingRootFrame(const Canvas& canvas, const Screen& screen) {
    if (canvas.IsRootCanvas()) return RootFrame(canvas, screen);
    return FrameOf(canvas.GetGameObject());
}

bool IsSortedApart(const GameObject& child) {
    const Canvas* canvas = child.GetComponent<Canvas>();
    return canvas && canvas->IsEnabled() && canvas->GetOverrideSorting();
}

bool IsUnderDisabledCanvas(const GameObject& object) {
    // Starts at the parent, so a disabled canvas on the object itself does not count.
    for (const GameObject* o = object.GetParent(); o; o = o->GetParent()) {
        if (const Canvas* canvas = o->GetComponent<Canvas>(); canvas && !canvas->IsEnabled()) return true;
    }
    return false;
}

}  // namespace UiLayout
}  // namespace Lumora
