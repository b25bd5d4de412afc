#pragma once

#include "core/tween/TweenCase.h"
#include "platform/math/Vec2.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RawImage.h"
#include "ui/ColorGradient.h"
#include "ui/IOverlayPanel.h"

#include <array>
#include <cstdint>

namespace Lumora {

template <class T>
class FieldBuilder;
class Canvas;
class CanvasScaler;

// A transition that sweeps a gradient band over the screen: Show brings the band from above to
// cover the screen, Hide carries it on downwards. The band is as tall as the screen divided by
// the gradient's opaque span, so that its opaque part alone covers the screen at the centre.
// Tweens run on unscaled time. Authored as a child of the page controller's object, with a
// canvas of its own that overrides the sorting (999, above every page); the band is a RawImage.
class SwapOverlayPanel : public Component, public IOverlayPanel {
public:
    static constexpr int kTextureHeight = 100;
    using Texel = RawImage::Texel;

    SwapOverlayPanel() : Component(kNoTicks) {}
    static void Describe(FieldBuilder<SwapOverlayPanel>& fields);

    void Init() override;
    void Clear() override;
    void Show(float duration, std::function<void()> onCompleted) override;
    void Hide(float duration, std::function<void()> onCompleted) override;
    void SetState(bool state) override;
    void SetLoadingState(bool state) override;

    Vec2 GetSize() const { return size_; }
    Vec2 GetCenter() const { return center_; }
    // The band's 1 x 100 texture, bottom first, sampled from the gradient at Init and given
    // to the band.
    const std::array<Texel, kTextureHeight>& GetTexture() const { return texture_; }
    RawImage* GetImage() const { return image_.Get(); }

    // One channel for the texture: clamped to 0..1, times 255, to the nearest integer (ties to even).
    static uint8_t ToByte(float channel);

private:
    void Sweep(Vec2 from, Vec2 to, float duration, std::function<void()> onCompleted);

    Ref<RawImage> image_;
    ColorGradient gradient_;
    Ref<GameObject> loadingObject_;
    Vec2 size_;
    Vec2 center_;
    Ref<Canvas> canvas_;
    Ref<CanvasScaler> scaler_;
    TweenCase tweenCase_;
    std::array<Texel, kTextureHeight> texture_{};
};

}  // namespace Lumora
