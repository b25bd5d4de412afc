/*
 * Builds a black image under the given canvas and animates its alpha. Show and Hide are the same
 * Fade run in opposite directions, sharing one tween handle so that a new fade replaces the
 * running one. Init has to come first for anything to be drawn; without an image, Fade only
 * reports completion.
 */
#include "ui/DummyOverlayPanel.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Lumora {

DummyOverlayPanel::DummyOverlayPanel(Canvas& canvas) : canvas_(canvas) {}

void DummyOverlayPanel::Init() {
    Canvas* canvas = canvas_.Get();
    // A repeated Init keeps the existing image instead of stacking a second one.
    if (!canvas || image_) return;
    GameObject& object = canvas->GetWorld().CreateObject("Overlay Image", &canvas->GetGameObject());
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchorMin({0.0f, 0.0f});
    rect.SetAnchorMax({1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& image = object.AddComponent<Image>();
    image.SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    image_ = image;
}

void DummyOverlayPanel::Clear() {
    // The tween writes to the image, so it is stopped before the image is destroyed.
    TweenExtensions::KillActive(fadeTweenCase_);
    if (Image* image = image_.Get()) image->GetWorld().Destroy(image->GetGameObject());
    image_.Reset();
}

void DummyOverlayPanel::Show(float duration, std::function<void()> onCompleted) {
    Fade(0.0f, 1.0f, duration, std::move(onCompleted));
}

void DummyOverlayPanel::Hide(float duration, std::function<void()> onCompleted) {
    Fade(1.0f, 0.0f, duration, std::move(onCompleted));
}

void DummyOverlayPanel::Fade(float from, float to, float duration, std::function<void()> onCompleted) {
    TweenExtensions::KillActive(fadeTweenCase_);
    Image* image = image_.Get();
    if (!image) {
        if (onCompleted) onCompleted();
        return;
    }
    // Alpha jumps to the start value: a Hide called at alpha 0.3 begins from 1.
    image->SetAlpha(from);
    fadeTweenCase_ = Tween::DOFade(*image, to, duration, 0.0f, true);
    if (!onCompleted) return;
    // A tween that is not active here gets no completion handler, so the callback runs directly.
    if (fadeTweenCase_.IsActive()) {
        fadeTweenCase_.OnComplete(std::move(onCompleted));
    } else {
        onCompleted();
    }
}

void DummyOverlayPanel::SetState(bool state) {
    if (Canvas* canvas = canvas_.Get()) canvas->SetEnabled(state);
}

}  // namespace Lumora
