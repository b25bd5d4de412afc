/*
 * Hands out pointer ids to touches and converts page measurements to framebuffer pixels. A touch
 * holds one slot of a fixed array from Begin to End, and the slot's index plus one is its id. The
 * two conversions keep no state and can be called at any time.
 */
#include "platform/window/TouchPointers.h"

#include <algorithm>

namespace Lumora {

int TouchPointers::Begin(long touchId) {
    // A touch that is already down gets -1, not its existing id, so the caller can tell that no
    // new press began.
    if (Find(touchId) >= 0) return -1;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].used) continue;
        slots_[i] = {true, touchId};
        return static_cast<int>(i) + 1;
    }
    return -1;
}

int TouchPointers::Find(long touchId) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].used && slots_[i].touchId == touchId) return static_cast<int>(i) + 1;
    }
    return -1;
}

int TouchPointers::End(long touchId) {
    const int pointer = Find(touchId);
    // Frees the id at once: with 1 and 2 down, ending 1 lets the next touch take 1 while 2 keeps
    // its id.
    if (pointer > 0) slots_[static_cast<size_t>(pointer - 1)] = {};
    return pointer;
}

int TouchPointers::ActiveCount() const {
    return static_cast<int>(std::count_if(slots_.begin(), slots_.end(), [](const Slot& slot) { return slot.used; }));
}

Vec2 PageToFramebuffer(Vec2 cssPosition, Vec2 cssSize, Vec2 framebufferSize) {
    const float sx = cssSize.x > 0.0f ? framebufferSize.x / cssSize.x : 1.0f;
    const float sy = cssSize.y > 0.0f ? framebufferSize.y / cssSize.y : 1.0f;
    // With a 400x300 element and an 800x600 framebuffer, (100,50) becomes (200,500).
    return {cssPosition.x * sx, framebufferSize.y - cssPosition.y * sy};
}

Rect SafeAreaToFramebuffer(float left, float top, float right, float bottom, Vec2 cssSize, Vec2 framebufferSize) {
    const Rect whole{0.0f, 0.0f, framebufferSize.x, framebufferSize.y};
    if (cssSize.x <= 0.0f || cssSize.y <= 0.0f) return whole;
    // Negative or unreadable insets count as none.
    auto inset = [](float value) { return value > 0.0f ? value : 0.0f; };
    const float sx = framebufferSize.x / cssSize.x;
    const float sy = framebufferSize.y / cssSize.y;
    const float x0 = inset(left) * sx;
    const float x1 = framebufferSize.x - inset(right) * sx;
    // The bottom inset sets the low edge because y grows upward here. At a scale of 2 and a height
    // of 600, a top inset of 20 leaves y from 0 to 560.
    const float y0 = inset(bottom) * sy;
    const float y1 = framebufferSize.y - inset(top) * sy;
    if (x1 <= x0 || y1 <= y0) return whole;
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace Lumora
