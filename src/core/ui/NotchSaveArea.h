#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/ui/Screen.h"

namespace Lumora {

class RectTransform;

// Keeps a UI rectangle on the screen's safe area (clear of notches and system bars), minus the
// room a bottom banner takes. The rectangle's anchors are set to the safe area as fractions of
// the screen, so its parent must cover the whole screen (a page's root) and its own offsets
// (sizeDelta, anchoredPosition) are kept as authored, normally zero.
//
// It is a component on the rectangle's object: it fits at once when registered or enabled, and
// again after any change of the screen or of the bottom offset. Authored as
// { "type": "NotchSaveArea" } it needs no registration.
class NotchSaveArea : public Component {
public:
    // What a banner needs at the bottom of the screen, in screen pixels.
    static constexpr float kBannerHeight = 90.0f;

    // Puts `rect` on the safe area from now on (its object gets a NotchSaveArea, once). A null
    // rectangle (a broken authored reference) is logged and ignored.
    static void RegisterRectTransform(RectTransform* rect);

    // Room kept free above the bottom of the safe area for a banner, in screen pixels (0 by
    // default; the ads framework sets kBannerHeight while banners may show). Negative reads as 0;
    // more than the safe area's height leaves an empty rectangle at its top. One per engine.
    static void SetBottomOffset(float pixels);
    static float GetBottomOffset();

    // The anchors that put a rectangle spanning a whole-screen parent on the safe area, with
    // the bottom raised by bottomOffset pixels.
    static void SafeAnchors(const Screen& screen, float bottomOffset, Vec2& anchorMin, Vec2& anchorMax);

    // Fits the rectangle now.
    void Refresh();

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    const Screen& CurrentScreen() const;
    bool IsFitted(const Screen& screen, float offset) const;

    Screen fittedScreen_;
    float fittedOffset_ = 0.0f;
    bool fitted_ = false;
    bool reportedMissingRect_ = false;
};

}  // namespace Lumora
