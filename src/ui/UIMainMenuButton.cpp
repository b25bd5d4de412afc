/*
 * Moves one menu button between its resting x and an off-screen x. Init comes first, since it
 * supplies both ends of the slide. Show and Hide pass these ends to Slide in opposite order, and
 * Slide either sets the position at once or starts the single tween that Kill stops.
 */
#include "ui/UIMainMenuButton.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Lumora {

void UIMainMenuButton::Describe(FieldBuilder<UIMainMenuButton>& fields) {
    fields.Field("rect", &UIMainMenuButton::rect)
        .Field("button", &UIMainMenuButton::button)
        .Field("showStoreAdButtonsCurve", &UIMainMenuButton::showStoreAdButtonsCurve)
        .Field("hideStoreAdButtonsCurve", &UIMainMenuButton::hideStoreAdButtonsCurve)
        .Field("showHideDuration", &UIMainMenuButton::showHideDuration);
}

Button* UIMainMenuButton::GetButton() const { return button.Get(); }

void UIMainMenuButton::Init(float rectXPosBehindOfTheScreenX) {
    rectXPosBehindOfTheScreen = rectXPosBehindOfTheScreenX;
    // Needs the rectangle at its resting place: a call made while the button waits off screen
    // would save the off-screen x as the place to slide to.
    if (RectTransform* target = rect.Get()) savedRectPosX = target->GetAnchoredPosition().x;
}

void UIMainMenuButton::Show(bool immediately) {
    Slide(rectXPosBehindOfTheScreen, savedRectPosX, showStoreAdButtonsCurve, immediately);
}

void UIMainMenuButton::Hide(bool immediately) {
    Slide(savedRectPosX, rectXPosBehindOfTheScreen, hideStoreAdButtonsCurve, immediately);
}

void UIMainMenuButton::Kill() { TweenExtensions::KillActive(showHideCase); }

void UIMainMenuButton::Slide(float fromX, float toX, const std::vector<Vec2>& curveKeys, bool immediately) {
    // Tested before the immediate branch, so an immediate call is dropped too while a slide runs;
    // a caller that must win calls Kill first.
    if (showHideCase.IsActive()) return;
    RectTransform* target = rect.Get();
    if (!target) return;
    Vec2 position = target->GetAnchoredPosition();
    if (immediately) {
        target->SetAnchoredPosition({toX, position.y});
        return;
    }
    // The slide starts at fromX wherever the rectangle stands, so Show on a button already in
    // place first jumps it off screen.
    target->SetAnchoredPosition({fromX, position.y});
    showHideCase = Tween::DOAnchoredPosition(*target, {toX, position.y}, showHideDuration);
    showHideCase.SetCurveEasing(MakeCurve(curveKeys));
}

AnimationCurve UIMainMenuButton::MakeCurve(const std::vector<Vec2>& keys) {
    if (keys.empty()) return AnimationCurve::Linear();
    std::vector<Keyframe> frames;
    frames.reserve(keys.size());
    for (const Vec2& key : keys) frames.push_back(Keyframe{key.x, key.y, 0.0f, 0.0f});
    return AnimationCurve(std::move(frames), CurveInterpolation::Linear);
}

}  // namespace Lumora
