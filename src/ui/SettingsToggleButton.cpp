/*
 * Draws a toggle's two visuals: the indicator sprite chosen from the active flag, and a selection
 * highlight that fades in. Select, Deselect and OnDestroy share one tween handle, and each kills a
 * running fade before going on.
 */
#include "ui/SettingsToggleButton.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Image.h"

namespace Lumora {
namespace {

void SetAlpha(Image& image, float alpha) {
    Color color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
}

}  // namespace

void SettingsToggleButton::SetActiveState(bool active) {
    isActive_ = active;
    Redraw();
}

void SettingsToggleButton::Redraw() {
    if (Image* image = imageRef_.Get()) image->SetSprite(isActive_ ? activeSprite_ : disableSprite_);
}

void SettingsToggleButton::Select() {
    SettingsButtonBase::Select();
    TweenExtensions::KillActive(selectionFadeCase_);
    Image* image = selectionImage_.Get();
    if (!image) return;
    image->GetGameObject().SetActive(true);
    // Each fade starts from clear, so alpha runs from 0 to 0.2 in 0.2 seconds even after an
    // interrupted one.
    SetAlpha(*image, 0.0f);
    selectionFadeCase_ = Tween::DOFade(*image, kSelectionAlpha, kSelectionFadeSeconds);
}

void SettingsToggleButton::Deselect() {
    SettingsButtonBase::Deselect();
    // A fade left running would overwrite the alpha reset below.
    TweenExtensions::KillActive(selectionFadeCase_);
    Image* image = selectionImage_.Get();
    if (!image) return;
    image->GetGameObject().SetActive(false);
    SetAlpha(*image, 0.0f);
}

void SettingsToggleButton::OnDestroy() {
    TweenExtensions::KillActive(selectionFadeCase_);
    SettingsButtonBase::OnDestroy();
}

}  // namespace Lumora
