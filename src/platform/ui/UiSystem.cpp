/*
 * Turns queued pointer input into handler calls on scene objects and answers which object lies
 * under a screen point. Injected events wait in a queue until OnFrameBegin swaps it out and plays
 * it back in order. Each pointer id has a Track that remembers, from press to release, which
 * objects will get the drag, the release and the click. A press finds them by raycasting the
 * registered canvases from front to back and climbing from the hit object to the nearest handler.
 * Handlers run in the middle of this work and may change the scene, so targets are kept as Ref and
 * resolved at each delivery.
 */
#include "platform/ui/UiSystem.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <string>

namespace Lumora {

namespace {

// A handler that is disabled or inactive does not count, so FindHandler climbs past an object
// whose only handler is switched off.
template <class Handler>
bool HasHandler(const GameObject& object) {
    for (const auto& c : object.GetComponents()) {
        if (c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    }
    return false;
}

// The nearest object, from `from` up through its parents, with a live handler of that kind.
template <class... Handlers>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->GetParent()) {
        // With several handler types one match is enough: an object that has only IEndDragHandler
        // still becomes the drag target.
        if (!o->IsDestroyed() && (HasHandler<Handlers>(*o) || ...)) return o;
    }
    return nullptr;
}

// Calls every live handler of the target object. Indexes, not iterators: a handler may add
// components (the list may reallocate) or disable and destroy things (checked per call;
// destroyed memory stays valid until the end of the frame).
template <class Handler, class Call>
void Deliver(const Ref<GameObject>& target, Call&& call) {
    GameObject* object = target.Get();
    // An empty target is normal: FindHandler gives null when nothing up the parents handles the
    // event.
    if (!object) return;
    for (size_t i = 0; i < object->GetComponents().size(); ++i) {
        Component* c = object->GetComponents()[i].get();
        if (!c->IsActiveAndEnabled()) continue;
        if (Handler* handler = dynamic_cast<Handler*>(c)) call(*handler);
    }
}

// Checks only the graphic's own flags. HitTest has already turned away objects that are inactive
// in the hierarchy before it asks.
bool HasRaycastTarget(const GameObject& object) {
    for (const auto& c : object.GetComponents()) {
        const auto* graphic = dynamic_cast<const Graphic*>(c.get());
        if (graphic && graphic->IsEnabled() && !graphic->IsDestroyed() && graphic->IsRaycastTarget()) return true;
    }
    return false;
}

// Edges count as inside (neighbours sharing an edge are settled by drawing order), but a
// rectangle squeezed to a line or a point holds nothing.
bool Hits(const Rect& r, Vec2 p) { return r.width > 0.0f && r.height > 0.0f && r.Contains(p); }

// For {0,0,10,10} and {20,0,10,10} this gives x0 = 20 and x1 = 10, so a width of -10, which Hits
// rejects and SetScreen treats as empty.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.width, b.x + b.width);
    const float y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};  // negative size when they do not meet: contains nothing
}

// Visits parents before their children. A destroyed object ends the walk for its whole subtree,
// but inactive objects are still passed to fn, which has to check for itself.
template <class Fn>
void ForEachObject(GameObject& object, Fn&& fn) {
    if (object.IsDestroyed()) return;
    fn(object);
    for (GameObject* child : object.GetChildren()) ForEachObject(*child, fn);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Input queue

void UiSystem::PointerDown(int pointerId, Vec2 screenPosition) {
    // Nothing is looked up here: the raycast runs at delivery, against the scene as it stands
    // then.
    queue_.push_back({EventType::Down, pointerId, screenPosition});
}

void UiSystem::PointerMove(int pointerId, Vec2 screenPosition) {
    queue_.push_back({EventType::Move, pointerId, screenPosition});
}

void UiSystem::PointerUp(int pointerId, Vec2 screenPosition) {
    queue_.push_back({EventType::Up, pointerId, screenPosition});
}

void UiSystem::OnFrameBegin(World& world) {
    if (!adopted_) AdoptExistingCanvases(world);
    // Cleared before delivery so these fields describe this frame's input only. A tap that goes
    // down and up within one frame ends with both flags true and held false, so polling code has
    // to read the flags to notice it.
    for (Track& t : tracks_) {
        t.state.pressedThisFrame = false;
        t.state.releasedThisFrame = false;
        t.state.delta = {};
    }
    // Events a handler injects now belong to the next frame.
    delivering_.swap(queue_);
    for (size_t i = 0; i < delivering_.size(); ++i) {
        const QueuedEvent e = delivering_[i];
        Track& track = TrackFor(e.pointerId);
        switch (e.type) {
            case EventType::Down: ProcessDown(world, track, e.position); break;
            case EventType::Move: ProcessMove(track, e.position); break;
            case EventType::Up: ProcessUp(world, track, e.position); break;
        }
    }
    // Clearing keeps the vector's capacity, and the next swap hands that buffer back to queue_.
    delivering_.clear();
}

PointerState UiSystem::GetPointer(int pointerId) const {
    for (const Track& t : tracks_) {
        if (t.id == pointerId) return t.state;
    }
    return {};
}

bool UiSystem::IsAnyPointerHeld() const {
    return std::any_of(tracks_.begin(), tracks_.end(), [](const Track& t) { return t.state.held; });
}

// Finds the pointer's track or adds one. Tracks stay after the release, so GetPointer still
// reports the last position. The reference lasts only until another id is added, because tracks_
// may reallocate; OnFrameBegin therefore fetches it again for each event.
UiSystem::Track& UiSystem::TrackFor(int pointerId) {
    for (Track& t : tracks_) {
        if (t.id == pointerId) return t;
    }
    Track& t = tracks_.emplace_back();
    t.id = pointerId;
    return t;
}

// The delta is passed in because an event carries its own movement, while track.state.delta sums
// the whole frame. The result is a snapshot, so each handler of one event gets the same values.
PointerEvent UiSystem::MakeEvent(const Track& track, Vec2 delta) const {
    PointerEvent e;
    e.pointerId = track.id;
    e.position = track.state.position;
    e.pressPosition = track.state.pressPosition;
    e.delta = delta;
    e.pressedObject = track.pressedObject;
    e.dragging = track.dragging;
    return e;
}

// ---------------------------------------------------------------------------------------------
// Press, drag, release

void UiSystem::ProcessDown(World& world, Track& track, Vec2 position) {
    if (track.state.held) {
        Log::Warning("[UI] Pointer " + std::to_string(track.id) +
                     " went down again without a release; the earlier press ends without a click");
        // Closes the old press first, so its up and end-drag handlers still run before the new
        // press overwrites the targets.
        Release(world, track, false);
    }
    track.state.held = true;
    track.state.pressedThisFrame = true;
    track.state.position = position;
    track.state.pressPosition = position;

    GameObject* hit = Raycast(world, position);
    track.pressedObject = hit;
    // The later targets are fixed here, before OnPointerDown runs, so they do not depend on what
    // that handler does to the scene. Each kind is searched for separately from the same hit: in a
    // button inside a scroll view, the click can belong to the button and the drag to the view.
    track.upTarget = FindHandler<IPointerUpHandler>(hit);
    track.clickTarget = FindHandler<IPointerClickHandler>(hit);
    track.dragTarget = FindHandler<IBeginDragHandler, IDragHandler, IEndDragHandler>(hit);
    track.dragging = false;
    track.clickEligible = true;

    Ref<GameObject> downTarget = FindHandler<IPointerDownHandler>(hit);
    const PointerEvent e = MakeEvent(track, {});
    Deliver<IPointerDownHandler>(downTarget, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void UiSystem::ProcessMove(Track& track, Vec2 position) {
    const Vec2 delta = position - track.state.position;
    // An event that does not move the pointer is dropped, so a drag handler gets no zero delta and
    // a release at the last position adds no drag.
    if (delta == Vec2{}) return;
    track.state.position = position;
    // Moves of (3,0) and (4,0) in one frame leave (7,0) here, while their events carry (3,0) and
    // (4,0).
    track.state.delta += delta;
    if (!track.state.held) return;

    if (!track.dragging && track.dragTarget) {
        // This is the straight distance from the press point, not the path travelled. At the
        // default threshold of 10, a press at (100,100) moved to (106,108) is exactly 10 away and
        // starts the drag.
        if ((position - track.state.pressPosition).Length() >= dragThreshold_) {
            track.dragging = true;
            // A drag of another handler (a scroll view under a button) takes the press over.
            if (!(track.dragTarget == track.clickTarget)) track.clickEligible = false;
            const PointerEvent begin = MakeEvent(track, delta);
            Deliver<IBeginDragHandler>(track.dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(begin); });
        }
    }
    // Not an else: the move that begins the drag is also sent as its first OnDrag, so its delta is
    // not lost.
    if (track.dragging) {
        const PointerEvent e = MakeEvent(track, delta);
        Deliver<IDragHandler>(track.dragTarget, [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

void UiSystem::ProcessUp(World& world, Track& track, Vec2 position) {
    if (!track.state.held) {
        Log::Warning("[UI] Pointer " + std::to_string(track.id) + " was released without a press; ignored");
        return;
    }
    // The move comes first, so a drag can still start here and cancel the click. With a drag
    // target present, a press at (0,0) released at (30,0) with no move between gets begin, drag
    // and end.
    ProcessMove(track, position);
    Release(world, track, true);
}

// Ends a press in a fixed order: up, click, end drag. All three share one event built at the
// start, so its dragging flag tells the up and click handlers whether a drag was under way.
void UiSystem::Release(World& world, Track& track, bool allowClick) {
    const PointerEvent e = MakeEvent(track, {});
    Deliver<IPointerUpHandler>(track.upTarget, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });

    if (allowClick && track.clickEligible && track.clickTarget) {
        // Raycasts again at the release point, after the up handlers have run and may have changed
        // the scene. Comparing the handlers found, not the objects hit, lets a press on a button's
        // icon and a release on its label still click the button.
        GameObject* over = FindHandler<IPointerClickHandler>(Raycast(world, track.state.position));
        if (over && over == track.clickTarget.Get()) {
            Deliver<IPointerClickHandler>(track.clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        }
    }
    if (track.dragging) {
        Deliver<IEndDragHandler>(track.dragTarget, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }

    // The state is cleared last, so a handler above that polls GetPointer still sees the pointer
    // as held.
    track.state.held = false;
    track.state.releasedThisFrame = true;
    track.pressedObject.Reset();
    track.upTarget.Reset();
    track.clickTarget.Reset();
    track.dragTarget.Reset();
    track.dragging = false;
    track.clickEligible = false;
}

// ---------------------------------------------------------------------------------------------
// Screen

bool UiSystem::SetScreen(const Screen& screen) {
    // Written as a negated comparison so that NaN is rejected too.
    if (!(screen.size.x > 0.0f) || !(screen.size.y > 0.0f)) {
        Log::Error("[UI] Screen size must be positive, got " + std::to_string(screen.size.x) + "x" +
                   std::to_string(screen.size.y) + "; keeping the previous screen");
        return false;
    }
    Screen accepted = screen;
    const Rect whole{0.0f, 0.0f, screen.size.x, screen.size.y};
    // On a 1000x500 screen a safe area of {-20,0,1040,480} becomes {0,0,1000,480}.
    Rect safe = Intersect(screen.safeArea, whole);
    if (!(safe.width > 0.0f) || !(safe.height > 0.0f)) {
        Log::Warning("[UI] Screen safe area is empty or off screen; using the whole screen");
        safe = whole;
    }
    accepted.safeArea = safe;
    screen_ = accepted;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Canvases and hit testing

void UiSystem::RegisterCanvas(Canvas& canvas) {
    // The list must hold a canvas once only; a second entry would make CollectRootCanvases return
    // it twice.
    for (const Ref<Canvas>& c : canvases_) {
        if (c.Get() == &canvas) return;
    }
    canvases_.emplace_back(canvas);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    // Also sweeps out references that have become empty.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c.Get() == &canvas || !c; });
}

// Walks the scene once per system and registers the live canvases in hierarchy order, parents
// first. Later changes must come through RegisterCanvas and UnregisterCanvas.
void UiSystem::AdoptExistingCanvases(World& world) {
    adopted_ = true;
    for (GameObject* root : world.GetRoots()) {
        ForEachObject(*root, [&](GameObject& o) {
            for (const auto& c : o.GetComponents()) {
                if (auto* canvas = dynamic_cast<Canvas*>(c.get()); canvas && canvas->IsActiveAndEnabled()) {
                    RegisterCanvas(*canvas);
                }
            }
        });
    }
}

void UiSystem::CollectRootCanvases(World& world, std::vector<Canvas*>& out) {
    // Needed here as well as in OnFrameBegin, since a raycast may come before the first frame.
    if (!adopted_) AdoptExistingCanvases(world);
    out.clear();
    for (const Ref<Canvas>& ref : canvases_) {
        Canvas* c = ref.Get();
        if (c && c->IsActiveAndEnabled() && c->IsSortingRoot() && !UiLayout::IsUnderDisabledCanvas(c->GetGameObject())) {
            out.push_back(c);
        }
    }
    // The sort must be stable: canvases of equal order keep their registered order, the later one
    // on top. Orders 0, 5, 0 for A, B, C give A, C, B, and Raycast then tries B, C, A.
    std::stable_sort(out.begin(), out.end(),
                     [](const Canvas* a, const Canvas* b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
}

GameObject* UiSystem::Raycast(World& world, Vec2 screenPosition) {
    CollectRootCanvases(world, rootScratch_);
    for (auto it = rootScratch_.rbegin(); it != rootScratch_.rend(); ++it) {
        Canvas& canvas = **it;
        GameObject& object = canvas.GetGameObject();
        const UiFrame root = UiLayout::SortingRootFrame(canvas, screen_);
        // A sorting root may be nested. HitTest applies the groups on the canvas object itself, so
        // only those above it are resolved here.
        const GameObject* above = object.GetParent();
        const CanvasGroupState state = above ? CanvasGroup::Resolve(*above) : CanvasGroupState{};
        // Hit testing works in canvas units: at a scaleFactor of 2, the pixel (300,200) is tested
        // as (150,100). The clip starts empty, so masks above a nested sorting root do not cut it.
        if (GameObject* hit = HitTest(object, root, state, std::nullopt, screenPosition / root.scaleFactor)) {
            return hit;
        }
    }
    return nullptr;
}

// Top-most first: later children are drawn over earlier ones and every child over its parent,
// so children are tried last to first, before the object itself.
GameObject* UiSystem::HitTest(GameObject& object, const UiFrame& frame, const CanvasGroupState& parentState,
                              const std::optional<Rect>& clip, Vec2 canvasPoint) {
    if (object.IsDestroyed() || !object.IsActiveInHierarchy()) return nullptr;
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && !canvas->IsEnabled()) return nullptr;

    const CanvasGroupState state = CanvasGroup::Apply(parentState, object);
    const Rect rect = frame.CanvasRect();
    std::optional<Rect> innerClip = clip;
    if (const RectMask* mask = object.GetComponent<RectMask>(); mask && mask->IsEnabled()) {
        // Nested masks narrow the clip step by step. The mask's own object is held to it as well,
        // because the test below comes before both the children and the object.
        innerClip = clip ? Intersect(*clip, rect) : rect;
    }
    // Only a clip can rule out a whole subtree early. Without one, children are tried even when
    // the point is outside this object's rectangle, since they may extend beyond it.
    if (innerClip && !Hits(*innerClip, canvasPoint)) return nullptr;

    const auto& children = object.GetChildren();
    for (size_t i = children.size(); i-- > 0;) {
        GameObject& child = *children[i];
        // Children sorted apart have their own entry in Raycast's list; testing them here would
        // put them at their parent's depth.
        if (child.IsDestroyed() || !child.IsActiveSelf() || UiLayout::IsSortedApart(child)) continue;
        if (GameObject* hit = HitTest(child, UiLayout::ChildFrame(frame, child), state, innerClip, canvasPoint)) {
            return hit;
        }
    }
    // Raycast blocking is judged for each object by its own resolved state, after its children
    // have had their turn.
    if (state.blocksRaycasts && Hits(rect, canvasPoint) && HasRaycastTarget(object)) return &object;
    return nullptr;
}

}  // namespace Lumora
