#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"
#include "platform/scene/WorldSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Screen.h"

#include <optional>
#include <vector>

namespace Lumora {

class Canvas;
class GameObject;
struct UiFrame;

// One pointer as game code that polls input sees it during a frame.
struct PointerState {
    bool held = false;               // down now
    bool pressedThisFrame = false;   // went down during this frame's input
    bool releasedThisFrame = false;  // went up during this frame's input
    Vec2 position;                   // last known, screen pixels
    Vec2 pressPosition;              // where the current or last press began
    Vec2 delta;                      // total movement during this frame's input
};

// The UI event system and the screen description. Add one per world
// (world.AddSystem<UiSystem>()).
//
// Input: the graphical back end, the simulator and tests all inject pointer events through
// PointerDown / PointerMove / PointerUp. Events are queued and delivered, in order, at the start
// of the next frame, before any component runs. A press goes to the element under the pointer
// (the top-most raycast-target graphic: root canvases by sortingOrder, then later siblings and
// deeper children on top), each event to the nearest handler up its parents; drags go to the
// drag handler found at press, the release to the up handler found at press, and a click is
// sent when the release is over the click handler of the press. Main thread only.
class UiSystem : public WorldSystem {
public:
    // Pixels a press must travel before a drag begins, as engines use by default.
    static constexpr float kDefaultDragThreshold = 10.0f;

    UiSystem() = default;

    // Input is delivered before the other systems see the frame.
    int Order() const override { return -1000; }
    void OnFrameBegin(World& world) override;

    void PointerDown(int pointerId, Vec2 screenPosition);
    // Moves without a press only update the pointer's position.
    void PointerMove(int pointerId, Vec2 screenPosition);
    // A release away from the last position moves the pointer there first (one more drag).
    void PointerUp(int pointerId, Vec2 screenPosition);

    // Unknown pointers read as up, at the origin.
    PointerState GetPointer(int pointerId = 0) const;
    bool IsAnyPointerHeld() const;

    const Screen& GetScreen() const { return screen_; }
    // Rejects (logs, keeps the old screen) a size that is not positive; a safe area outside the
    // screen is cut to it, an empty one becomes the whole screen.
    bool SetScreen(const Screen& screen);

    float GetDragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels > 0.0f ? pixels : 0.0f; }

    // The top-most raycast-target element under a screen position, or nullptr.
    GameObject* Raycast(World& world, Vec2 screenPosition);
    // Active root canvases in drawing order (bottom first).
    void CollectRootCanvases(World& world, std::vector<Canvas*>& out);

private:
    friend class Canvas;

    enum class EventType { Down, Move, Up };
    struct QueuedEvent {
        EventType type;
        int pointerId;
        Vec2 position;
    };
    struct Track {
        int id = 0;
        PointerState state;
        Ref<GameObject> pressedObject;
        Ref<GameObject> upTarget;
        Ref<GameObject> clickTarget;
        Ref<GameObject> dragTarget;
        bool dragging = false;
        bool clickEligible = false;
    };

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    void AdoptExistingCanvases(World& world);

    Track& TrackFor(int pointerId);
    void ProcessDown(World& world, Track& track, Vec2 position);
    void ProcessMove(Track& track, Vec2 position);
    void ProcessUp(World& world, Track& track, Vec2 position);
    void Release(World& world, Track& track, bool allowClick);
    PointerEvent MakeEvent(const Track& track, Vec2 delta) const;

    GameObject* HitTest(GameObject& object, const UiFrame& frame, const CanvasGroupState& parentState,
                        const std::optional<Rect>& clip, Vec2 canvasPoint);

    Screen screen_;
    float dragThreshold_ = kDefaultDragThreshold;
    std::vector<QueuedEvent> queue_;
    std::vector<QueuedEvent> delivering_;
    std::vector<Track> tracks_;
    std::vector<Ref<Canvas>> canvases_;  // enabled canvases, in the order they were enabled
    std::vector<Canvas*> rootScratch_;
    bool adopted_ = false;  // canvases enabled before this system was added have been found
};

}  // namespace Lumora
