#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Lumora {

// What a pointer handler is told. Positions are screen pixels (origin bottom-left, y up).
struct PointerEvent {
    int pointerId = 0;
    Vec2 position;       // where the pointer is now
    Vec2 pressPosition;  // where it went down
    Vec2 delta;          // movement since this pointer's previous event
    // The element the pointer went down on (the graphic hit, not the handler); empty once it is
    // destroyed.
    Ref<GameObject> pressedObject;
    bool dragging = false;  // a drag has begun for this press
};

// Components implement these to receive pointer events from the UiSystem. An event goes to
// the nearest object, from the element under the pointer up through its parents, that has an
// active and enabled component implementing the interface; every such component of that object
// receives it, in component order.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Sent to the up handler found at press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// Sent when the pointer is released over the same click handler it was pressed on, and no drag
// of another handler took the press over.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// The drag handler is the one found at press; it gets BeginDrag once the pointer has moved past
// the drag threshold, then one Drag per move, then EndDrag at release.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace Lumora
