#pragma once

#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"

namespace Lumora {

template <class T>
class FieldBuilder;

// Gives a UI rectangle a place of its own on screens wider than high (a landscape window), where
// the portrait layout's place would sit over the middle of the game view: a top bar's parts move
// aside into a corner there, as landscape games lay out their top bar. The wide place pins the
// rectangle's pivot at one anchor point ("anchor", "pivot", "anchoredPosition"; its size is
// kept); on other screens, and after a window is turned back, the rectangle has its authored
// place.
class WideScreenPlacement : public Component {
public:
    static void Describe(FieldBuilder<WideScreenPlacement>& fields);

    // Whether the wide place is in use.
    bool IsWide() const { return wide_; }
    // Places the rectangle for the current screen now.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    // Late, so that a screen change made during the frame is placed before the frame is drawn.
    void LateUpdate() override;

private:
    bool ScreenIsWide() const;

    Vec2 anchor_{0.0f, 1.0f};
    Vec2 pivot_{0.0f, 1.0f};
    Vec2 anchoredPosition_;
    // The authored place, taken when the object wakes.
    Vec2 authoredAnchorMin_;
    Vec2 authoredAnchorMax_;
    Vec2 authoredPivot_;
    Vec2 authoredPosition_;
    bool captured_ = false;
    bool wide_ = false;
};

}  // namespace Lumora
