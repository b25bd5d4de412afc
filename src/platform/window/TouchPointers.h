#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"

#include <array>

namespace Lumora {

// Fingers on a touch screen as the UI's pointers. A browser names each touch with an identifier
// of its own choosing (any number, reused after the touch ends); the UI wants small pointer ids
// that stay the same from press to release. The mouse is pointer 0; each finger that goes down
// takes the lowest free id from 1 and keeps it until it lifts. Nothing here tells fingers apart
// beyond that: every finger's drag reaches the UI as its own pointer.
class TouchPointers {
public:
    static constexpr int kMousePointer = 0;
    static constexpr int kMaxTouches = 10;  // more fingers than that at once are ignored

    // The pointer id of a touch that begins; -1 when it is already down or every id is taken.
    int Begin(long touchId);
    // The pointer id of a touch that is down; -1 when it is not.
    int Find(long touchId) const;
    // The pointer id of a touch that ends (lifted or cancelled), which is then free; -1 when it
    // was not down.
    int End(long touchId);
    int ActiveCount() const;

private:
    struct Slot {
        bool used = false;
        long touchId = 0;
    };
    std::array<Slot, kMaxTouches> slots_{};  // slot i is pointer i + 1
};

// A position on an element of the page (CSS pixels from its top-left corner, y down) in the
// framebuffer pixels the UI uses (from the bottom-left corner, y up). The element's CSS size
// and its framebuffer size may differ by the device's pixel ratio.
Vec2 PageToFramebuffer(Vec2 cssPosition, Vec2 cssSize, Vec2 framebufferSize);

// The safe area of an element, given the insets no notch or bar covers (CSS pixels from each
// edge: left, top, right, bottom), in framebuffer pixels; the whole framebuffer when the insets
// leave nothing.
Rect SafeAreaToFramebuffer(float left, float top, float right, float bottom, Vec2 cssSize, Vec2 framebufferSize);

}  // namespace Lumora
