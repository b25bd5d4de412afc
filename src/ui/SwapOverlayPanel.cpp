/*
 * Builds and moves the band of a screen transition. Init must come first: it works out the screen
 * size in canvas units, derives the band's size and resting point from the gradient's opaque keys,
 * and bakes the gradient into a texture one texel wide. Show and Hide then both go through Sweep,
 * which moves the band between points made from size_ and center_ and reports the end to the
 * caller. The two share one tween, so a new sweep replaces the one in progress.
 */
#include "ui/SwapOverlayPanel.h"

#include "core/tween/Tween.h"
#include "core/tween/TweenExtensions.h"
#include "core/ui/UIController.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Lumora {

void SwapOverlayPanel::Describe(FieldBuilder<SwapOverlayPanel>& fields) {
    fields.Field("image", &SwapOverlayPanel::image_)
        .Field("gradient", &SwapOverlayPanel::gradient_)
        .Field("loadingObject", &SwapOverlayPanel::loadingObject_);
}

uint8_t SwapOverlayPanel::ToByte(float channel) {
    // std::clamp would pass NaN through, and turning NaN into an integer is undefined, so it
    // becomes 0 first. Example: 0.5 gives 127.5, which rounds to 128.
    const float clamped = std::clamp(std::isnan(channel) ? 0.0f : channel, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::nearbyint(clamped * 255.0f));  // default rounding: ties to even
}

void SwapOverlayPanel::Init() {
    canvas_ = GetGameObject().GetComponent<Canvas>();
    const UIController* pages = UIController::Instance();
    scaler_ = pages ? pages->GetCanvasScaler() : nullptr;

    const Vec2 reference =
        scaler_ ? scaler_->GetReferenceResolution() : CanvasScaler::kDefaultReferenceResolution;
    const UiSystem* ui = GetWorld().GetSystem<UiSystem>();
    const float aspect = ui ? ui->GetScreen().Aspect() : reference.x / reference.y;
    Vec2 screen;
    // One side is held at the reference and the other follows the aspect. With a 1000 x 2000
    // reference and an aspect of 0.4, a tablet gets 800 x 2000 and anything else 1000 x 2500.
    if (UIController::IsTablet()) {
        screen.y = reference.y;
        screen.x = screen.y * aspect;
    } else {
        screen.x = reference.x;
        screen.y = aspect > 0.0f ? screen.x / aspect : reference.y;
    }

    // The opaque span of the gradient: from its first fully opaque key to its last.
    float first = 0.0f;
    float last = 1.0f;
    bool found = false;
    for (const GradientAlphaKey& key : gradient_.alphaKeys) {
        // Only an alpha of exactly 1 counts, and keys may come in any order. With no such key the
        // span stays 0 to 1.
        if (key.alpha != 1.0f) continue;
        first = found ? std::min(first, key.time) : key.time;
        last = found ? std::max(last, key.time) : key.time;
        found = true;
    }
    float span = last - first;
    if (!(span > 0.0f)) {
        // One opaque point would make the band infinitely tall; treat the whole band as opaque.
        Log::Warning("[Overlay]: \"" + GetGameObject().GetPath() +
                     "\" has a gradient without an opaque span; the whole band covers the screen");
        first = 0.0f;
        last = 1.0f;
        span = 1.0f;
    }
    // Keys opaque from 0.25 to 0.75 give a span of 0.5, so a screen 2000 high gets a band 4000
    // high.
    size_ = {screen.x + 10.0f, screen.y / span};
    center_ = {0.0f, ((first + last) / 2.0f - 0.5f) * size_.y};

    for (int i = 0; i < kTextureHeight; ++i) {
        // Dividing by 99 puts the first texel at time 0 and the last exactly at 1.
        const Color c = gradient_.Evaluate(static_cast<float>(i) / static_cast<float>(kTextureHeight - 1));
        texture_[static_cast<size_t>(i)] = {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
    }
    if (RawImage* image = image_.Get()) {
        image->SetTexture(1, kTextureHeight, std::vector<Texel>(texture_.begin(), texture_.end()));
        if (RectTransform* rect = image->GetGameObject().GetComponent<RectTransform>()) {
            rect->SetSizeDelta(size_);
            rect->SetAnchoredPosition({0.0f, size_.y});
        }
    }
}

void SwapOverlayPanel::Clear() { TweenExtensions::KillActive(tweenCase_); }

void SwapOverlayPanel::Show(float duration, std::function<void()> onCompleted) {
    Sweep({0.0f, size_.y}, center_, duration, std::move(onCompleted));
}

void SwapOverlayPanel::Hide(float duration, std::function<void()> onCompleted) {
    Sweep(center_, {0.0f, -size_.y}, duration, std::move(onCompleted));
}

void SwapOverlayPanel::Sweep(Vec2 from, Vec2 to, float duration, std::function<void()> onCompleted) {
    TweenExtensions::KillActive(tweenCase_);
    RawImage* image = image_.Get();
    RectTransform* rect = image ? image->GetGameObject().GetComponent<RectTransform>() : nullptr;
    // The callback still runs without a band, so a caller waiting for the sweep is not left
    // hanging.
    if (!rect) {
        Log::Error("[Overlay]: \"" + GetGameObject().GetPath() + "\" has no band image to sweep");
        if (onCompleted) onCompleted();
        return;
    }
    rect->SetAnchoredPosition(from);
    tweenCase_ = Tween::DOAnchoredPosition(*rect, to, duration, 0.0f, true).SetEasing(Ease::Linear);
    if (!onCompleted) return;
    // With no active tween to wait for, the callback runs at once.
    if (tweenCase_.IsActive()) {
        tweenCase_.OnComplete(std::move(onCompleted));
    } else {
        onCompleted();
    }
}

void SwapOverlayPanel::SetState(bool state) {
    if (Canvas* canvas = canvas_.Get()) canvas->SetEnabled(state);
}

void SwapOverlayPanel::SetLoadingState(bool state) {
    if (GameObject* loading = loadingObject_.Get()) loading->SetActive(state);
}

}  // namespace Lumora
