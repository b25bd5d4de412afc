#pragma once

#include "core/tween/AnimationCurve.h"
#include "core/tween/TweenCase.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Ref.h"

#include <vector>

namespace Lumora {

class Button;
class RectTransform;
template <class T>
class FieldBuilder;

// A button of the main menu that slides in from beside the screen and out again, along its
// rectangle's anchored x. Authored inside the menu as a plain struct:
//   { "rect": "Store Button", "button": "Store Button:Button", "showHideDuration": 0.3,
//     "showStoreAdButtonsCurve": [[0, 0], [0.7, 1.08], [1, 1]], "hideStoreAdButtonsCurve": [[0, 0], [1, 1]] }
// The curves are easing shapes as (time, value) keys joined by straight lines; none is linear.
// A show or hide while one is sliding does nothing, so the running slide decides where it ends.
struct UIMainMenuButton {
    Ref<RectTransform> rect;
    Ref<Button> button;
    std::vector<Vec2> showStoreAdButtonsCurve;
    std::vector<Vec2> hideStoreAdButtonsCurve;
    float showHideDuration = 0.3f;
    float savedRectPosX = 0.0f;
    float rectXPosBehindOfTheScreen = 0.0f;
    TweenCase showHideCase;

    static void Describe(FieldBuilder<UIMainMenuButton>& fields);

    Button* GetButton() const;

    // Keeps the off-screen x and takes the rectangle's current x as its place on screen.
    void Init(float rectXPosBehindOfTheScreenX);
    void Show(bool immediately);
    void Hide(bool immediately);
    void Kill();

private:
    void Slide(float fromX, float toX, const std::vector<Vec2>& curveKeys, bool immediately);
    static AnimationCurve MakeCurve(const std::vector<Vec2>& keys);
};

}  // namespace Lumora
